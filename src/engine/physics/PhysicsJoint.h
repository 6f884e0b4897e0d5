// A fixed (weld) or hinge (revolute) joint between a body and a connected body (or the world
// when none is set). The Box2D joint is built lazily at the start of the next step from the
// poses then, so callers may connect first and place afterwards or the other way round. After
// each step the reaction is compared with the break limits; a limit of 0 or less breaks at
// the first step.
#pragma once

#include <box2d/b2_joint.h>

#include <functional>
#include <limits>

namespace rk {

class Joint;
class PhysicsBody;
class PhysicsWorld;

enum class JointKind { Fixed, Hinge };

class PhysicsJoint {
 public:
  PhysicsJoint(PhysicsWorld& world, JointKind kind);
  ~PhysicsJoint();
  PhysicsJoint(const PhysicsJoint&) = delete;
  PhysicsJoint& operator=(const PhysicsJoint&) = delete;

  PhysicsWorld* world() const { return world_; }
  JointKind Kind() const { return kind_; }
  // Own body and connected body (nullptr: the world). Rebuilds at the next step.
  void SetBodies(PhysicsBody* own, PhysicsBody* connected);
  PhysicsBody* OwnBody() const { return own_; }
  PhysicsBody* ConnectedBody() const { return connected_; }
  // Called just before a build so owners can supply the bodies of that moment.
  std::function<void(PhysicsJoint&)> resolveBodies;

  // Anchor in the own body's frame; the connected anchor is derived at build time.
  b2Vec2 anchor{0.0f, 0.0f};
  bool enableCollision = false;
  float breakForce = std::numeric_limits<float>::infinity();
  float breakTorque = std::numeric_limits<float>::infinity();
  // Weld softness: 0 frequency is rigid.
  float frequency = 0.0f;
  float dampingRatio = 0.0f;
  // Hinge: limits (radians, relative to the angle at build time) and motor (rad/s, N·m).
  bool useLimits = false;
  float lowerAngle = 0.0f;
  float upperAngle = 0.0f;
  bool useMotor = false;
  float motorSpeed = 0.0f;
  float maxMotorTorque = 0.0f;
  // Pushes limit and motor changes into a built hinge without rebuilding it.
  void ApplyHingeSettings();

  void MarkDirty() { dirty_ = true; }
  // Breaks the joint now (as an over-stressed one breaks after a step): the Box2D joint is
  // gone and the break is reported with the step's other events.
  void BreakNow();
  bool Dirty() const { return dirty_; }
  bool Built() const { return joint_ != nullptr; }
  bool Broken() const { return broken_; }
  // Reaction of the last step (N, N·m).
  float LastForce() const { return lastForce_; }
  float LastTorque() const { return lastTorque_; }
  b2Joint* b2() const { return joint_; }

  Joint* owner = nullptr;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class PhysicsBody;
  void Build();
  void DestroyB2();

  PhysicsWorld* world_;
  JointKind kind_;
  PhysicsBody* own_ = nullptr;
  PhysicsBody* connected_ = nullptr;
  b2Joint* joint_ = nullptr;
  bool dirty_ = true;
  bool broken_ = false;
  float lastForce_ = 0.0f;
  float lastTorque_ = 0.0f;
};

}  // namespace rk
