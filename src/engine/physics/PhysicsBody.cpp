/*
 * Keeps a body's settings, pose and velocities in plain fields and mirrors them into a b2Body that
 * exists just between Enable and Disable. Setters store the value first and pass it on when the
 * body is live; pose and velocity getters ask the b2Body while there is one, since a step does not
 * update the stored copies. Disable copies the live state back, so the next Enable resumes with
 * the same velocities. Whatever makes Box2D recompute the mass has to be followed by RefreshMass,
 * or an explicit mass is lost.
 */
#include "engine/physics/PhysicsBody.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace rk {

namespace {

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Box2D has no defence against NaN or infinite input: one such value spreads through the
// solver and the broad-phase tree. Such writes are ignored.
bool Finite(float v) {
  return std::isfinite(v);
}
bool Finite(b2Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world) : world_(&world) {
  world_->bodies_.push_back(this);
}

PhysicsBody::~PhysicsBody() {
  // Runs while the shapes still point here, because DestroyFixtures reaches the b2Body through the
  // shape's body_.
  Disable();
  for (PhysicsShape* s : shapes_) s->body_ = nullptr;
  if (world_ == nullptr) return;
  std::erase(world_->bodies_, this);
  for (PhysicsJoint* j : world_->joints_) {
    if (j->own_ == this || j->connected_ == this) {
      j->own_ = j->own_ == this ? nullptr : j->own_;
      j->connected_ = j->connected_ == this ? nullptr : j->connected_;
      j->dirty_ = true;
    }
  }
}

void PhysicsBody::Enable(b2Vec2 position, float angle) {
  // A pose with NaN or infinity falls back to the stored one, so the body still enters the world.
  if (!Finite(position) || !Finite(angle)) {
    position = position_;
    angle = angle_;
  }
  if (body_ != nullptr) {
    SetPose(position, angle);
    return;
  }
  if (world_ == nullptr) return;
  b2BodyDef def;
  def.type = ToB2(type_);
  def.position = position;
  def.angle = angle;
  def.linearVelocity = velocity_;
  def.angularVelocity = angularVelocity_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->world_->CreateBody(&def);
  // Counts as already written back: CollectMovedBodies picks the body up once a step moves it away
  // from this pose.
  syncedPosition_ = position;
  syncedAngle_ = angle;
  ApplySettings();
  for (PhysicsShape* s : shapes_) s->Build();
  // Comes last, because each dense fixture built above made Box2D recompute the mass from density.
  RefreshMass();
}

void PhysicsBody::Disable() {
  if (body_ == nullptr) return;
  position_ = body_->GetPosition();
  angle_ = body_->GetAngle();
  velocity_ = body_->GetLinearVelocity();
  angularVelocity_ = body_->GetAngularVelocity();
  // Fixtures go first so every touching pair reports its end through the tracker.
  for (PhysicsShape* s : shapes_) s->DestroyFixtures();
  world_->world_->DestroyBody(body_);
  body_ = nullptr;
}

void PhysicsBody::ApplySettings() {
  if (body_ == nullptr) return;
  body_->SetLinearDamping(linearDamping_);
  body_->SetAngularDamping(angularDamping_);
  body_->SetGravityScale(gravityScale_);
  body_->SetFixedRotation(fixedRotation_);
  body_->SetBullet(bullet_);
}

void PhysicsBody::SetType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (body_ == nullptr) return;
  body_->SetType(ToB2(type));
  // b2Body::SetType recomputes the mass from the fixtures, dropping an explicit one.
  RefreshMass();
}

void PhysicsBody::SetMass(float mass) {
  // NaN, infinity, zero and negatives all become 0, the value that means mass from density.
  mass = std::isfinite(mass) && mass > 0.0f ? mass : 0.0f;
  if (mass == explicitMass_) return;
  explicitMass_ = mass;
  RefreshMass();
}

void PhysicsBody::SetAutoMass() {
  explicitMass_ = 0.0f;
  RefreshMass();
}

float PhysicsBody::Mass() const {
  if (explicitMass_ > 0.0f) return explicitMass_;
  // Box2D gives a dynamic body without dense colliders a mass of 1.
  if (body_ != nullptr && body_->GetType() == b2_dynamicBody) return body_->GetMass();
  // Box2D holds mass 0 for static and kinematic bodies, so theirs is summed from the fixtures.
  float m = 0.0f;
  for (const PhysicsShape* s : shapes_) {
    for (const b2Fixture* f : s->Fixtures()) {
      b2MassData md;
      f->GetMassData(&md);
      m += md.mass;
    }
  }
  return m;
}

void PhysicsBody::RefreshMass() {
  if (body_ == nullptr || body_->GetType() != b2_dynamicBody) return;
  // Starting again from the density-based values keeps repeated calls from scaling the inertia
  // twice: with computed mass 2 and inertia 1, an explicit 6 gives 1 * 6 / 2 = 3 each time.
  body_->ResetMassData();
  if (explicitMass_ <= 0.0f) return;
  b2MassData md;
  body_->GetMassData(&md);
  if (md.mass > 0.0f) {
    // Same shape, different density: inertia scales with the mass.
    md.I *= explicitMass_ / md.mass;
  } else {
    // No dense collider: treat the body as a small disc (radius 0.5) at its origin.
    md.center.SetZero();
    // Half of mass times radius squared: an explicit mass of 4 gives 0.5 * 4 * 0.25 = 0.5.
    md.I = 0.5f * explicitMass_ * 0.25f;
  }
  md.mass = explicitMass_;
  body_->SetMassData(&md);
}

void PhysicsBody::SetLinearDamping(float d) {
  if (d == linearDamping_) return;
  linearDamping_ = d;
  if (body_ != nullptr) body_->SetLinearDamping(d);
}

void PhysicsBody::SetAngularDamping(float d) {
  if (d == angularDamping_) return;
  angularDamping_ = d;
  if (body_ != nullptr) body_->SetAngularDamping(d);
}

void PhysicsBody::SetGravityScale(float g) {
  if (g == gravityScale_) return;
  gravityScale_ = g;
  if (body_ != nullptr) body_->SetGravityScale(g);
}

void PhysicsBody::SetFixedRotation(bool fixed) {
  if (fixed == fixedRotation_) return;
  fixedRotation_ = fixed;
  if (body_ == nullptr) return;
  body_->SetFixedRotation(fixed);
  // The rotation lock also makes Box2D recompute the mass.
  RefreshMass();
}

void PhysicsBody::SetBullet(bool bullet) {
  if (bullet == bullet_) return;
  bullet_ = bullet;
  if (body_ != nullptr) body_->SetBullet(bullet);
}

b2Vec2 PhysicsBody::Position() const {
  return body_ ? body_->GetPosition() : position_;
}
float PhysicsBody::Angle() const {
  return body_ ? body_->GetAngle() : angle_;
}

void PhysicsBody::SetPose(b2Vec2 position, float angle) {
  if (!Finite(position) || !Finite(angle)) return;
  position_ = position;
  angle_ = angle;
  if (body_ == nullptr) return;
  // An unchanged pose returns here, so setting it every frame does not keep a resting body awake.
  if (body_->GetPosition() == position && body_->GetAngle() == angle) return;
  body_->SetTransform(position, angle);
  body_->SetAwake(true);
  syncedPosition_ = position;
  syncedAngle_ = angle;
}

b2Vec2 PhysicsBody::Velocity() const {
  return body_ ? body_->GetLinearVelocity() : velocity_;
}

void PhysicsBody::SetVelocity(b2Vec2 v) {
  if (!Finite(v)) return;
  velocity_ = v;
  if (body_ != nullptr) body_->SetLinearVelocity(v);
}

float PhysicsBody::AngularVelocity() const {
  return body_ ? body_->GetAngularVelocity() : angularVelocity_;
}

void PhysicsBody::SetAngularVelocity(float w) {
  if (!Finite(w)) return;
  angularVelocity_ = w;
  if (body_ != nullptr) body_->SetAngularVelocity(w);
}

// Rotates without translating or scaling: at a quarter turn, local (1, 0) becomes (0, 1).
b2Vec2 PhysicsBody::WorldVector(b2Vec2 local) const {
  return b2Mul(b2Rot(Angle()), local);
}

// Adds the spin around the centre of mass to the linear velocity: at rest but turning at 2 rad/s,
// a point 3 to the right of the centre moves at (0, 6). Out of the world the stored linear
// velocity is returned alone.
b2Vec2 PhysicsBody::PointVelocity(b2Vec2 worldPoint) const {
  return body_ ? body_->GetLinearVelocityFromWorldPoint(worldPoint) : velocity_;
}

// A force given while the body is out of the world is dropped, not kept for the next Enable. The
// true arguments wake a sleeping body.
void PhysicsBody::AddForce(b2Vec2 f, ForceMode mode) {
  if (body_ == nullptr || !Finite(f)) return;
  if (mode == ForceMode::Impulse) {
    body_->ApplyLinearImpulseToCenter(f, true);
  } else {
    body_->ApplyForceToCenter(f, true);
  }
}

void PhysicsBody::AddForceAtPosition(b2Vec2 f, b2Vec2 worldPoint, ForceMode mode) {
  if (body_ == nullptr || !Finite(f) || !Finite(worldPoint)) return;
  if (mode == ForceMode::Impulse) {
    body_->ApplyLinearImpulse(f, worldPoint, true);
  } else {
    body_->ApplyForce(f, worldPoint, true);
  }
}

void PhysicsBody::AddTorque(float t, ForceMode mode) {
  if (body_ == nullptr || !Finite(t)) return;
  if (mode == ForceMode::Impulse) {
    body_->ApplyAngularImpulse(t, true);
  } else {
    body_->ApplyTorque(t, true);
  }
}

}  // namespace rk
