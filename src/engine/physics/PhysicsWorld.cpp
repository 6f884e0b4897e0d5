/*
 * Owns the b2World, drives each step and answers overlap, ray and distance queries. A step pulls
 * settings from the owning components, rebuilds shapes whose layer rules changed, builds dirty
 * joints, runs the solver, breaks overloaded joints and writes moved poses back. Events gather in
 * the tracker until DispatchCallbacks or TakeEvents empties it. Bodies, shapes and joints add
 * themselves to the world's lists and remove themselves again; the world does not own them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/ShapeDistance.h"

namespace rk {

namespace {

// Relies on PhysicsShape::Build having stored the shape's address in each fixture it creates.
const PhysicsShape* ShapeOf(const b2Fixture* f) {
  // Box2D offers only a non-const accessor for fixture user data.
  b2Fixture* mutableFixture = const_cast<b2Fixture*>(f);
  return reinterpret_cast<const PhysicsShape*>(mutableFixture->GetUserData().pointer);
}

// Rays longer than this are clipped; Box2D's ray tests lose precision far out.
constexpr float kLongestRay = 1.0e5f;

}  // namespace

// A private matrix is created only when none is passed in. The tracker and seenMatrixVersion_ read
// matrix_ while being initialised, so it must be declared before them. Starting from the current
// version keeps the first step from rebuilding shapes for old changes.
PhysicsWorld::PhysicsWorld(LayerMatrix* matrix)
    : ownMatrix_(matrix == nullptr ? std::make_unique<LayerMatrix>() : nullptr),
      matrix_(matrix == nullptr ? ownMatrix_.get() : matrix),
      tracker_(matrix_),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      seenMatrixVersion_(matrix_->Version()) {
  world_->SetContactListener(&tracker_);
  world_->SetContactFilter(&tracker_);
  world_->SetDestructionListener(&tracker_);
  // A static body without fixtures, which joints use as their partner when no connected body is
  // set.
  b2BodyDef def;
  def.type = b2_staticBody;
  ground_ = world_->CreateBody(&def);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : PhysicsWorld(SceneMatrix(scene)) {
  scene_ = &scene;
}

LayerMatrix* PhysicsWorld::SceneMatrix(Scene& scene) {
  Game& game = scene.game();
  if (LayerMatrix* m = game.Service<LayerMatrix>()) return m;
  // If LoadFile throws, the assignment does not happen and this default matrix is the one
  // registered. A later call that finds the service skips the file.
  auto matrix = std::make_unique<LayerMatrix>();
  const std::string file = game.dataDir() + "/layers.json";
  try {
    *matrix = LayerMatrix::LoadFile(file);
  } catch (const std::exception& e) {
    // Without the table every layer collides with every other; say why.
    game.log().Line(std::string("physics: ") + e.what());
  }
  return &game.AddService(std::move(matrix));
}

// Clears pointers without destroying fixtures or bodies one by one, since the b2World frees them
// itself. Live poses are not copied back, so a surviving body then answers with its last stored
// pose.
PhysicsWorld::~PhysicsWorld() {
  // Owners may outlive the world only by mistake; cut their links so nothing dangles.
  for (PhysicsJoint* j : joints_) {
    j->joint_ = nullptr;
    j->world_ = nullptr;
  }
  for (PhysicsShape* s : shapes_) {
    s->fixtures_.clear();
    s->world_ = nullptr;
  }
  for (PhysicsBody* b : bodies_) {
    b->body_ = nullptr;
    b->world_ = nullptr;
  }
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
}

void PhysicsWorld::Step(float dt, int velocityIterations, int positionIterations) {
  // Comes first, because syncing may change shapes and joints that the steps below must pick up
  // before the solver runs.
  SyncComponents();
  if (matrix_->Version() != seenMatrixVersion_) {
    // Needs the old version to tell which layers changed, so the new one is stored afterwards.
    RefilterChangedLayers(seenMatrixVersion_);
    seenMatrixVersion_ = matrix_->Version();
  }
  for (PhysicsJoint* j : joints_) {
    // Built after the shape rebuilds and just before the solver, from the poses the step starts
    // with.
    if (j->dirty_ && !j->broken_) j->Build();
  }
  world_->Step(dt, velocityIterations, positionIterations);
  tracker_.AfterStep();
  CheckJointBreaks(dt);
  // The list is complete before the first WriteBack, so no owner code runs during the loop over
  // bodies_.
  CollectMovedBodies();
  for (PhysicsBody* b : moved_) {
    if (b->owner != nullptr) b->owner->WriteBack();
  }
}

void PhysicsWorld::SyncComponents() {
  if (scene_ != nullptr && !gravityRead_) {
    // Set before the lookup, so a missing or malformed entry is not looked up again. Only an array
    // of exactly two numbers, such as [0, -9.8], changes the gravity.
    gravityRead_ = true;
    const auto& settings = scene_->settings();
    auto g = settings.find("gravity");
    if (g != settings.end() && g->is_array() && g->size() == 2 && (*g)[0].is_number() &&
        (*g)[1].is_number()) {
      world_->SetGravity({(*g)[0].get<float>(), (*g)[1].get<float>()});
    }
  }
  // Index loops: syncing may rebuild fixtures but never adds or removes owners.
  for (size_t i = 0; i < bodies_.size(); ++i) {
    if (bodies_[i]->owner != nullptr) bodies_[i]->owner->SyncSettings();
  }
  for (size_t i = 0; i < shapes_.size(); ++i) {
    if (shapes_[i]->owner != nullptr) shapes_[i]->owner->SyncShape();
  }
  for (size_t i = 0; i < joints_.size(); ++i) {
    if (joints_[i]->owner != nullptr) joints_[i]->owner->SyncJoint();
  }
}

void PhysicsWorld::DispatchCallbacks() {
  // Two buffers take turns: the tracker records into one while the other is dispatched, and
  // both keep their storage, so a steady step with touching bodies does not allocate.
  std::vector<PhysicsEvent> events = std::move(dispatchEvents_);
  events.clear();
  // Events raised by a callback land in the tracker's other buffer and wait for the next call, so
  // the list being dispatched does not grow underneath the dispatcher.
  events.swap(tracker_.Events());
  dispatcher_.Dispatch(events);
  events.clear();
  dispatchEvents_ = std::move(events);
}

// Hands the pending events to the caller instead of the dispatcher; events taken here are not
// dispatched later.
std::vector<PhysicsEvent> PhysicsWorld::TakeEvents() {
  std::vector<PhysicsEvent> out;
  out.swap(tracker_.Events());
  return out;
}

void PhysicsWorld::RefilterChangedLayers(uint64_t since) {
  // Rebuilt rather than re-filtered: new fixtures make Box2D look for pairs at the next
  // step, which Refilter alone does not, while pairs that stay allowed are kept silent.
  for (PhysicsShape* s : shapes_) {
    // With version 4 seen last, a layer changed at 5 is rebuilt and one last changed at 4 is not.
    // Several changes between two steps cost a single rebuild per shape.
    if (matrix_->LayerVersion(s->Layer()) > since) s->Rebuild(true);
  }
}

void PhysicsWorld::CheckJointBreaks(float dt) {
  // Reactions are impulses divided by dt, so a step without duration has none to compare.
  if (dt <= 0.0f) return;
  const float inv = 1.0f / dt;
  for (PhysicsJoint* j : joints_) {
    if (j->joint_ == nullptr) continue;
    // An impulse of 0.6 over a step of 0.02 is a force of 0.6 * 50 = 30, which breaks a limit of
    // 25. A force equal to the limit holds.
    j->lastForce_ = j->joint_->GetReactionForce(inv).Length();
    j->lastTorque_ = std::fabs(j->joint_->GetReactionTorque(inv));
    // Limits of 0 or less need their own test: an unloaded joint has reaction 0, and 0 > 0 is
    // false.
    const bool breaks = j->breakForce <= 0.0f || j->breakTorque <= 0.0f ||
                        j->lastForce_ > j->breakForce || j->lastTorque_ > j->breakTorque;
    if (!breaks) continue;
    j->DestroyB2();
    j->broken_ = true;
    j->dirty_ = false;
    tracker_.AddJointBreak(j);
  }
}

void PhysicsWorld::CollectMovedBodies() {
  moved_.clear();
  for (PhysicsBody* b : bodies_) {
    // Static bodies are not moved by the solver, so there is nothing to write back.
    if (b->body_ == nullptr || b->body_->GetType() == b2_staticBody) continue;
    const b2Vec2 p = b->body_->GetPosition();
    const float a = b->body_->GetAngle();
    // Exact comparison is enough, because a sleeping body keeps the very same values. This spares
    // resting bodies a write-back.
    if (p == b->syncedPosition_ && a == b->syncedAngle_) continue;
    b->syncedPosition_ = p;
    b->syncedAngle_ = a;
    moved_.push_back(b);
  }
}

bool PhysicsWorld::QueryAccepts(const b2Fixture* f, uint32_t layerMask) const {
  const PhysicsShape* s = ShapeOf(f);
  if (s == nullptr || !LayerInMask(s->Layer(), layerMask)) return false;
  // The trigger setting is read on each query, so a change needs no step to take effect.
  return matrix_->queriesHitTriggers || !f->IsSensor();
}

std::vector<PhysicsShape*> PhysicsWorld::OverlapShapes(b2Vec2 centre, float radius,
                                                       uint32_t layerMask) const {
  std::vector<PhysicsShape*> found;
  // The negated comparison also rejects a NaN radius. Zero is allowed and tests a single point.
  if (layerMask == 0 || !(radius >= 0.0f)) return found;
  b2CircleShape circle;
  circle.m_p = centre;
  circle.m_radius = radius;
  struct Query : b2QueryCallback {
    const PhysicsWorld* self;
    const b2CircleShape* circle;
    uint32_t mask;
    std::vector<PhysicsShape*>* out;
    bool ReportFixture(b2Fixture* f) override {
      if (!self->QueryAccepts(f, mask)) return true;
      auto* s = const_cast<PhysicsShape*>(ShapeOf(f));
      // A concave polygon or an edge chain has several fixtures but is listed once. A fixture that
      // missed is not in the list, so the shape's other fixtures are still tested.
      if (std::find(out->begin(), out->end(), s) != out->end()) return true;
      const b2Shape* shape = f->GetShape();
      b2Transform identity;
      identity.SetIdentity();
      for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        // The broad phase works on enlarged boxes, so its candidates need this exact test. The
        // circle is already in world coordinates, hence the identity transform.
        if (b2TestOverlap(circle, 0, shape, child, identity, f->GetBody()->GetTransform())) {
          out->push_back(s);
          break;
        }
      }
      return true;
    }
  } query;
  query.self = this;
  query.circle = &circle;
  query.mask = layerMask;
  query.out = &found;
  b2AABB box;
  box.lowerBound = centre - b2Vec2(radius, radius);
  box.upperBound = centre + b2Vec2(radius, radius);
  world_->QueryAABB(&query, box);
  // The tree reports fixtures in no dependable order; sorting by serial makes results repeatable.
  std::sort(found.begin(), found.end(),
            [](const PhysicsShape* x, const PhysicsShape* y) { return x->Id() < y->Id(); });
  return found;
}

std::optional<RayHit> PhysicsWorld::RaycastShapes(b2Vec2 origin, b2Vec2 direction, float distance,
                                                  uint32_t layerMask) const {
  if (layerMask == 0 || !(distance >= 0.0f) || direction.LengthSquared() <= 0.0f) {
    return std::nullopt;
  }
  // With unit length, distance is in world units: direction (3, 4) and distance 10 end the ray at
  // origin + (6, 8).
  direction.Normalize();
  distance = std::min(distance, kLongestRay);

  // Box2D never reports a fixture that contains the ray's origin: find those first.
  struct Inside : b2QueryCallback {
    const PhysicsWorld* self;
    b2Vec2 point;
    uint32_t mask;
    PhysicsShape* best = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      if (!self->QueryAccepts(f, mask) || !f->TestPoint(point)) return true;
      auto* s = const_cast<PhysicsShape*>(ShapeOf(f));
      // Where several shapes contain the origin, the one created first wins.
      if (best == nullptr || s->Id() < best->Id()) best = s;
      return true;
    }
  } inside;
  inside.self = this;
  inside.point = origin;
  inside.mask = layerMask;
  b2AABB box;
  box.lowerBound = origin - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = origin + b2Vec2(b2_linearSlop, b2_linearSlop);
  world_->QueryAABB(&inside, box);
  // There is no surface to take a normal from, so the hit faces back along the ray at distance 0.
  if (inside.best != nullptr) return RayHit{inside.best, origin, -direction, 0.0f};
  // Box2D needs a ray with length, so a zero distance ends after the containment test.
  if (distance <= 0.0f) return std::nullopt;

  struct Closest : b2RayCastCallback {
    const PhysicsWorld* self;
    uint32_t mask;
    std::optional<RayHit> hit;
    // Above the valid range of 0 to 1, so the first accepted fixture always replaces it.
    float fraction = 2.0f;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
      // -1 tells Box2D to ignore this fixture and continue with the ray unshortened.
      if (!self->QueryAccepts(f, mask)) return -1.0f;
      auto* s = const_cast<PhysicsShape*>(ShapeOf(f));
      // Equal fractions: the older collider wins, so the answer does not depend on tree order.
      if (frac < fraction || (frac == fraction && hit && s->Id() < hit->shape->Id())) {
        fraction = frac;
        hit = RayHit{s, p, n, 0.0f};
      }
      // Shortens the ray to this hit, so fixtures farther away are no longer reported.
      return frac;
    }
  } closest;
  closest.self = this;
  closest.mask = layerMask;
  world_->RayCast(&closest, origin, origin + distance * direction);
  // The fraction refers to the clipped ray: 0.25 of a length of 40 is a distance of 10.
  if (closest.hit) closest.hit->distance = closest.fraction * distance;
  return closest.hit;
}

std::optional<float> PhysicsWorld::Distance(const PhysicsShape& a, const PhysicsShape& b) {
  return ShapeDistance::Between(a, b);
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vec2 centre, float radius,
                                                   uint32_t layerMask) const {
  std::vector<Collider*> out;
  for (PhysicsShape* s : OverlapShapes({centre.x, centre.y}, radius, layerMask)) {
    // Shapes without a component are left out, and the order by serial is kept.
    if (s->owner != nullptr) out.push_back(s->owner);
  }
  return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask) const {
  auto hit = RaycastShapes({origin.x, origin.y}, {direction.x, direction.y}, distance, layerMask);
  // A shape without a component still blocks the ray: the answer is no hit, not the collider
  // behind it.
  if (!hit || hit->shape->owner == nullptr) return std::nullopt;
  return RaycastHit{hit->shape->owner,
                    {hit->point.x, hit->point.y},
                    {hit->normal.x, hit->normal.y},
                    hit->distance};
}

std::optional<float> PhysicsWorld::Distance(const Collider& a, const Collider& b) {
  const PhysicsShape* sa = a.shape();
  const PhysicsShape* sb = b.shape();
  // A collider that has no shape at the moment has no distance to report.
  if (sa == nullptr || sb == nullptr) return std::nullopt;
  return ShapeDistance::Between(*sa, *sb);
}

}  // namespace rk
