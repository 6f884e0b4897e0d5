/*
 * Builds, rebuilds and breaks the Box2D weld or revolute joint behind a PhysicsJoint. Changes just
 * set dirty_, and PhysicsWorld::Step calls Build on dirty, unbroken joints before the solver runs.
 * A build that finds a needed body out of the world leaves dirty_ set, so each later step tries
 * again. Breaking destroys the Box2D joint and sets broken_, which keeps Step from building it
 * again.
 */
#include "engine/physics/PhysicsJoint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace rk {

PhysicsJoint::PhysicsJoint(PhysicsWorld& world, JointKind kind) : world_(&world), kind_(kind) {
  world_->joints_.push_back(this);
}

PhysicsJoint::~PhysicsJoint() {
  DestroyB2();
  if (world_ == nullptr) return;
  world_->tracker_.Forget(this);
  std::erase(world_->joints_, this);
}

void PhysicsJoint::SetBodies(PhysicsBody* own, PhysicsBody* connected) {
  // The same pair on a built joint is left alone, so repeating the call costs no rebuild.
  if (own == own_ && connected == connected_ && joint_ != nullptr) return;
  own_ = own;
  connected_ = connected;
  dirty_ = true;
}

void PhysicsJoint::DestroyB2() {
  if (joint_ == nullptr || world_ == nullptr) return;
  b2Joint* j = joint_;
  joint_ = nullptr;
  world_->b2().DestroyJoint(j);
}

void PhysicsJoint::BreakNow() {
  // A second break returns here, so it adds no further event.
  if (broken_ || world_ == nullptr) return;
  DestroyB2();
  broken_ = true;
  dirty_ = false;
  world_->Tracker().AddJointBreak(this);
}

void PhysicsJoint::Build() {
  if (world_ == nullptr) return;
  // Runs before own_ and connected_ are read and before dirty_ is cleared, since the callback may
  // call SetBodies.
  if (resolveBodies) resolveBodies(*this);
  DestroyB2();
  if (own_ == nullptr || own_->b2() == nullptr) return;  // stays dirty until its body is live
  b2Body* a = own_->b2();
  b2Body* b = world_->Ground();
  if (connected_ != nullptr) {
    // A connected body that is set but not live must not be replaced by the ground, so the joint
    // waits.
    if (connected_->b2() == nullptr) return;
    b = connected_->b2();
  }
  // Box2D does not accept a joint from a body to itself.
  if (a == b) return;
  dirty_ = false;
  // The poses of this moment become the joint's rest state. With a at (2, 0), b at (5, 0), both
  // unrotated, and anchor (1, 0), the world anchor is (3, 0) and b's local anchor is (-2, 0).
  const b2Vec2 worldAnchor = a->GetWorldPoint(anchor);
  const float referenceAngle = b->GetAngle() - a->GetAngle();
  if (kind_ == JointKind::Fixed) {
    b2WeldJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = anchor;
    def.localAnchorB = b->GetLocalPoint(worldAnchor);
    def.referenceAngle = referenceAngle;
    def.collideConnected = enableCollision;
    if (frequency > 0.0f)
      b2AngularStiffness(def.stiffness, def.damping, frequency, dampingRatio, a, b);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = world_->b2().CreateJoint(&def);
  } else {
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = anchor;
    def.localAnchorB = b->GetLocalPoint(worldAnchor);
    def.referenceAngle = referenceAngle;
    def.collideConnected = enableCollision;
    def.enableLimit = useLimits;
    // Box2D requires lower <= upper, so limits given as 1 and -1 are swapped to -1 and 1.
    def.lowerAngle = std::min(lowerAngle, upperAngle);
    def.upperAngle = std::max(lowerAngle, upperAngle);
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed;
    def.maxMotorTorque = maxMotorTorque;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = world_->b2().CreateJoint(&def);
  }
}

void PhysicsJoint::ApplyHingeSettings() {
  if (kind_ != JointKind::Hinge || joint_ == nullptr) return;
  auto* h = static_cast<b2RevoluteJoint*>(joint_);
  h->EnableLimit(useLimits);
  h->SetLimits(std::min(lowerAngle, upperAngle), std::max(lowerAngle, upperAngle));
  h->EnableMotor(useMotor);
  h->SetMotorSpeed(motorSpeed);
  h->SetMaxMotorTorque(maxMotorTorque);
}

}  // namespace rk
