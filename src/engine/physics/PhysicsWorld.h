// One scene's physics: a Box2D world with the layer filter, contact bookkeeping, lazily
// built joints and the queries the game uses. The world is never changed while Box2D steps;
// what the step reports is kept as events until DispatchCallbacks hands them out.
#pragma once

#include <box2d/b2_world.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsEvent.h"

namespace rk {

class Collider;
class PhysicsBody;
class PhysicsJoint;
class PhysicsShape;
class Scene;

// A hit of Raycast, for game code.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point{0.0f, 0.0f};
  Vec2 normal{0.0f, 0.0f};
  float distance = 0.0f;
};

// A hit on the shape level.
struct RayHit {
  PhysicsShape* shape = nullptr;
  b2Vec2 point{0.0f, 0.0f};
  b2Vec2 normal{0.0f, 0.0f};
  float distance = 0.0f;
};

class PhysicsWorld {
 public:
  // A world filtered by `matrix`, which must outlive it; nullptr gives the world its own
  // all-colliding matrix.
  explicit PhysicsWorld(LayerMatrix* matrix = nullptr);
  // A scene's world: filtered by the game's LayerMatrix service (loaded from
  // data/layers.json on first use, then kept for the run), gravity from the scene's
  // "gravity" setting (default none).
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // World gravity (none unless the scene's "gravity" setting or game code sets it).
  void SetGravity(Vec2 g) {
    gravityRead_ = true;
    world_->SetGravity({g.x, g.y});
  }
  Vec2 Gravity() const { return {world_->GetGravity().x, world_->GetGravity().y}; }
  LayerMatrix& Layers() { return *matrix_; }
  const LayerMatrix& Layers() const { return *matrix_; }
  // Global and lasting (the matrix outlives scenes); re-filters before the next step.
  void SetLayerCollision(int a, int b, bool collide) { matrix_->SetLayerCollision(a, b, collide); }

  // Applies component changes (fields, layers, scales, poses), builds pending joints, steps
  // Box2D, records stays, held ends and joint breaks, and writes moved bodies' poses back.
  void Step(float dt, int velocityIterations, int positionIterations);
  // Hands the recorded events to the components of both sides (see ContactDispatcher).
  void DispatchCallbacks();
  // Events recorded since the last call (by steps and by changes between steps).
  std::vector<PhysicsEvent> TakeEvents();
  const std::vector<PhysicsEvent>& PendingEvents() const { return tracker_.Events(); }
  // Non-static bodies whose pose the last step changed.
  const std::vector<PhysicsBody*>& MovedBodies() const { return moved_; }

  // Queries. Layer masks have bit n for layer n (LayerMask builds one from names); an empty
  // mask finds nothing. Triggers are seen unless the project setting queriesHitTriggers
  // (data/layers.json) is false.
  uint32_t LayerMask(std::initializer_list<std::string_view> names) const {
    return matrix_->Mask(names);
  }
  // Every collider touching the circle, one entry per collider, in creation order.
  std::vector<Collider*> OverlapCircle(Vec2 centre, float radius, uint32_t layerMask) const;
  // First collider along the ray (direction need not be unit length); a collider that
  // contains the origin is hit at distance 0 with the normal against the ray.
  std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                    uint32_t layerMask) const;
  // Signed distance between two colliders in the world: the gap, or minus the overlap
  // depth; nullopt when either is out of the world.
  static std::optional<float> Distance(const Collider& a, const Collider& b);

  // The same queries on the shape level (shapes without a collider included).
  std::vector<PhysicsShape*> OverlapShapes(b2Vec2 centre, float radius, uint32_t layerMask) const;
  std::optional<RayHit> RaycastShapes(b2Vec2 origin, b2Vec2 direction, float distance,
                                      uint32_t layerMask) const;
  static std::optional<float> Distance(const PhysicsShape& a, const PhysicsShape& b);

  b2World& b2() { return *world_; }
  // A static body at the origin for joints connected to nothing.
  b2Body* Ground() const { return ground_; }
  ContactTracker& Tracker() { return tracker_; }
  uint64_t NextShapeId() { return ++shapeSerial_; }

 private:
  friend class PhysicsBody;
  friend class PhysicsShape;
  friend class PhysicsJoint;
  static LayerMatrix* SceneMatrix(Scene& scene);
  void SyncComponents();
  bool QueryAccepts(const b2Fixture* f, uint32_t layerMask) const;
  void RefilterChangedLayers(uint64_t since);
  void CheckJointBreaks(float dt);
  void CollectMovedBodies();

  Scene* scene_ = nullptr;
  bool gravityRead_ = false;
  std::unique_ptr<LayerMatrix> ownMatrix_;
  LayerMatrix* matrix_;
  mutable ContactTracker tracker_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  uint64_t seenMatrixVersion_;
  uint64_t shapeSerial_ = 0;
  std::vector<PhysicsBody*> bodies_;
  std::vector<PhysicsShape*> shapes_;
  std::vector<PhysicsJoint*> joints_;
  std::vector<PhysicsBody*> moved_;
  ContactDispatcher dispatcher_;
  std::vector<PhysicsEvent> dispatchEvents_;  // the buffer not recording (see DispatchCallbacks)
};

}  // namespace rk
