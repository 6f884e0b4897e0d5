// Box2D callbacks of one world: the layer filter, contact begin/end bookkeeping per shape
// pair, and joint destruction notices. Pairs are tracked per collider (a collider may own
// several fixtures), so a pair begins when its first fixture pair touches and ends when the
// last one stops.
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsEvent.h"

namespace rk {

class LayerMatrix;

class ContactTracker : public b2ContactListener,
                       public b2ContactFilter,
                       public b2DestructionListener {
 public:
  explicit ContactTracker(const LayerMatrix* matrix) : matrix_(matrix) {}
  void SetMatrix(const LayerMatrix* matrix) { matrix_ = matrix; }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

  // While a shape rebuilds its fixtures, pairs it stops touching are held instead of ended;
  // a Begin of a held pair at the next step is swallowed, the rest end after that step.
  void BeginRebuild(PhysicsShape* shape) { rebuilding_ = shape; }
  void EndRebuild() { rebuilding_ = nullptr; }
  // After a step: ends held pairs that did not touch again; reports stay for touching pairs.
  void AfterStep();
  void AddJointBreak(PhysicsJoint* joint);
  // Drops pairs and pending events naming a shape or joint that is going away.
  void Forget(const PhysicsShape* shape);
  void Forget(const PhysicsJoint* joint);

  std::vector<PhysicsEvent>& Events() { return events_; }

 private:
  struct Pair {
    PhysicsShape* a = nullptr;
    PhysicsShape* b = nullptr;
    int touching = 0;
    bool trigger = false;
    bool held = false;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 relativeVelocity{0.0f, 0.0f};
  };
  using Key = std::pair<uint64_t, uint64_t>;
  struct Entry {
    Key key;
    Pair pair;
  };
  static Key KeyOf(const PhysicsShape* a, const PhysicsShape* b);
  // The entry of a key, or the place where it would go.
  std::vector<Entry>::iterator LowerBound(const Key& key);
  void Record(PhysicsEventKind kind, const Pair& pair);

  const LayerMatrix* matrix_;
  PhysicsShape* rebuilding_ = nullptr;
  // A flat table sorted by shape ids (stay reports come in a reproducible order); it keeps
  // its capacity, so contacts begin and end without heap allocations once it has grown.
  std::vector<Entry> pairs_;
  std::vector<PhysicsEvent> events_;
};

}  // namespace rk
