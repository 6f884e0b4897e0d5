/*
 * Ties a scene object's transform to a PhysicsBody in its scene's world. The public fields hold
 * the settings: SyncSettings pushes them to the solver before a step, and WriteBack copies the
 * simulated pose out after it. Moves made on the transform side go in through OnTransformWritten,
 * or through FollowTransform for kinematic bodies. These paths end in RememberPose, and the stored
 * pose tells the next call what has moved.
 */
#include "engine/physics/Body.h"

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace rk {

namespace {

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}
// The solver's angle is in radians and can be negative or exceed a full turn: -pi/2 reads as 270
// here.
float WorldDegrees(const PhysicsBody& b) {
  return WrapAngle360(Rad2Deg(b.Angle()));
}

}  // namespace

void Body::OnEnable() {
  PhysicsWorld* world = scene().physics();
  if (world == nullptr) return;  // templates never simulate
  // A disabled PhysicsBody is kept and reused in the same world. It belongs to one world, so
  // another world needs a new one.
  if (body_ == nullptr || body_->world() != world) {
    body_ = std::make_unique<PhysicsBody>(*world);
    body_->owner = this;
  }
  // Settings go in before Enable, so the body enters the world with its type and mass already
  // chosen.
  SyncSettings();
  const Transform& t = object().transform();
  body_->Enable(ToB2(t.position().xy()), Deg2Rad(t.rotation()));
  RememberPose();
  object().body = this;
  // Comes last because Collider::FindBody accepts this body only once object().body is set and the
  // PhysicsBody is enabled.
  ReattachColliders();
}

void Body::OnDisable() {
  if (body_ != nullptr) body_->Disable();
  // The slot is cleared only if it still points here, so another Body that has taken it keeps it.
  if (object().body == this) object().body = nullptr;
  // With this body out of the way, the colliders find the next enabled body up the hierarchy, or
  // fall back to a static holder of their own.
  ReattachColliders();
}

void Body::OnDestroy() {
  body_.reset();
}

void Body::OnSceneMove(bool arrived) {
  if (!arrived) {
    OnDisable();  // the PhysicsBody keeps the pose and velocities it had
    return;
  }
  // Read before OnEnable, which replaces body_ when the world differs and would lose both
  // velocities.
  const b2Vec2 velocity = body_ != nullptr ? body_->Velocity() : b2Vec2{0.0f, 0.0f};
  const float angularVelocity = body_ != nullptr ? body_->AngularVelocity() : 0.0f;
  OnEnable();  // a new PhysicsBody in this scene's world
  if (body_ != nullptr) {
    body_->SetVelocity(velocity);
    body_->SetAngularVelocity(angularVelocity);
  }
}

namespace {
// The colliders of `o` and of its active children, as FindAllInChildren<Collider> lists
// them, walked in place: bodies of pooled objects are enabled and disabled at every reuse,
// and this keeps that free of allocations.
void ReattachIn(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (c->destroyed()) continue;
    if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->Reattach();
  }
  for (SceneObject* child : o.Children()) {
    if (child->IsDestroyed() || !child->ActiveSelf()) continue;
    // A child with its own Body is not skipped: its colliders search upwards from themselves and
    // find that nearer body again.
    ReattachIn(*child);
  }
}
}  // namespace

void Body::ReattachColliders() {
  ReattachIn(object());
}

void Body::SyncSettings() {
  if (body_ == nullptr) return;
  FollowTransform();
  body_->SetType(bodyType);
  if (useAutoMass) {
    // This runs before every step, so automatic mass is requested only when switching back from a
    // set mass.
    if (!body_->AutoMass()) body_->SetAutoMass();
  } else {
    body_->SetMass(mass);
  }
  body_->SetLinearDamping(drag);
  body_->SetAngularDamping(angularDrag);
  body_->SetGravityScale(gravityScale);
  body_->SetFixedRotation(freezeRotation);
  body_->SetBullet(isBullet);
}

float Body::Mass() const {
  if (body_ != nullptr) return body_->Mass();
  return useAutoMass ? 0.0f : mass;
}

void Body::SetMass(float m) {
  // Without this, SyncSettings would ignore the new value and keep the mass from density.
  useAutoMass = false;
  mass = m;
  SyncSettings();
}

void Body::SetBodyType(BodyType type) {
  bodyType = type;
  SyncSettings();
}

void Body::SetDrag(float d) {
  drag = d;
  if (body_ != nullptr) body_->SetLinearDamping(d);
}

void Body::SetAngularDrag(float d) {
  angularDrag = d;
  if (body_ != nullptr) body_->SetAngularDamping(d);
}

Vec2 Body::Velocity() const {
  return body_ ? FromB2(body_->Velocity()) : Vec2{0.0f, 0.0f};
}

void Body::SetVelocity(Vec2 v) {
  if (body_ != nullptr) body_->SetVelocity(ToB2(v));
}

float Body::AngularVelocity() const {
  return body_ ? Rad2Deg(body_->AngularVelocity()) : 0.0f;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
  if (body_ != nullptr) body_->SetAngularVelocity(Deg2Rad(degreesPerSecond));
}

Vec2 Body::Position() const {
  if (body_ != nullptr) return FromB2(body_->Position());
  return object().transform().position().xy();
}

float Body::Rotation() const {
  if (body_ != nullptr) return WorldDegrees(*body_);
  return object().transform().rotation();
}

bool Body::ForcesAllowed() const {
  return body_ != nullptr && game().time().timeScale() > 0.0f;
}

void Body::AddForce(Vec2 force, ForceMode mode) {
  // Only Force mode waits for a step, so impulses pass even at time scale 0.
  if (mode == ForceMode::Force && !ForcesAllowed()) return;
  if (body_ != nullptr) body_->AddForce(ToB2(force), mode);
}

void Body::AddForceLocal(Vec2 localForce, ForceMode mode) {
  if (body_ == nullptr) return;
  // Turns the force into world axes and leaves the pause check to AddForce. For a body rotated by
  // 90 degrees, local (1, 0) becomes world (0, 1).
  AddForce(FromB2(body_->WorldVector(ToB2(localForce))), mode);
}

void Body::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  if (mode == ForceMode::Force && !ForcesAllowed()) return;
  if (body_ != nullptr) body_->AddForceAtPosition(ToB2(force), ToB2(worldPoint), mode);
}

void Body::AddTorque(float torque, ForceMode mode) {
  if (mode == ForceMode::Force && !ForcesAllowed()) return;
  if (body_ != nullptr) body_->AddTorque(torque, mode);
}

void Body::OnTransformWritten() {
  if (body_ == nullptr || !body_->Enabled()) return;
  Transform& t = object().transform();
  // Example: a parent moves from x 0 to 5 while this body sits at local and world x 2. The local
  // pose is unchanged, so WriteBack keeps world x 2 and local x becomes -3.
  if (body_->Type() == BodyType::Dynamic && t.localPosition() == localPosition_ &&
      t.localRotation() == localRotation_) {
    // Only an ancestor moved: a dynamic body stays where it is in the world, so its local
    // pose absorbs the parent's move.
    WriteBack();
    return;
  }
  body_->SetPose(ToB2(t.position().xy()), Deg2Rad(t.rotation()));
  RememberPose();
}

void Body::WriteBack() {
  if (body_ == nullptr) return;
  object().transform().SetWorldPoseFromPhysics(FromB2(body_->Position()), WorldDegrees(*body_));
  // Remembering the pose just written keeps the solver's own motion from looking like a move made
  // by the game.
  RememberPose();
}

void Body::RememberPose() {
  const Transform& t = object().transform();
  localPosition_ = t.localPosition();
  localRotation_ = t.localRotation();
  worldPosition_ = t.position().xy();
  worldRotation_ = t.rotation();
}

void Body::FollowTransform() {
  // Kinematic bodies follow their transform, also when an ancestor moved without telling
  // (a dynamic parent's write-back does not call back).
  if (body_ == nullptr || !body_->Enabled() || body_->Type() != BodyType::Kinematic) return;
  const Transform& t = object().transform();
  const Vec2 p = t.position().xy();
  const float r = t.rotation();
  // Exact comparison works because both sides come from the same transform getters, so an unmoved
  // transform gives equal values and the body is not posed again.
  if (p == worldPosition_ && r == worldRotation_) return;
  body_->SetPose(ToB2(p), Deg2Rad(r));
  RememberPose();
}

// Values set through these registrations bypass the setters and reach the solver at the next
// SyncSettings.
RK_REGISTER_COMPONENT(Body, [](TypeBuilder<Body>& t) {
  t.Field("bodyType", &Body::bodyType,
          {{"Dynamic", BodyType::Dynamic},
           {"Kinematic", BodyType::Kinematic},
           {"Static", BodyType::Static}});
  t.Field("useAutoMass", &Body::useAutoMass);
  t.Field("mass", &Body::mass);
  t.Field("drag", &Body::drag);
  t.Field("angularDrag", &Body::angularDrag);
  t.Field("gravityScale", &Body::gravityScale);
  t.Field("freezeRotation", &Body::freezeRotation);
  t.Field("isBullet", &Body::isBullet);
});

}  // namespace rk
