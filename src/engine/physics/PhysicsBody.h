// A rigid body of a PhysicsWorld. It keeps its settings while it is out of the world (its
// object inactive) and re-enters with them. Angles are radians here; the Body component
// converts to degrees.
#pragma once

#include <box2d/b2_body.h>

#include <vector>

namespace rk {

class Body;
class PhysicsShape;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

class PhysicsBody {
 public:
  explicit PhysicsBody(PhysicsWorld& world);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  // Enters the world at the given pose (building every attached shape) or leaves it.
  void Enable(b2Vec2 position, float angle);
  void Disable();
  bool Enabled() const { return body_ != nullptr; }

  BodyType Type() const { return type_; }
  void SetType(BodyType type);
  // Explicit mass (inertia scaled to match) or mass from the colliders' density.
  void SetMass(float mass);
  void SetAutoMass();
  bool AutoMass() const { return explicitMass_ <= 0.0f; }
  // The configured or density-derived mass, for every body type and also while disabled.
  float Mass() const;
  void SetLinearDamping(float d);
  void SetAngularDamping(float d);
  void SetGravityScale(float g);
  void SetFixedRotation(bool fixed);
  void SetBullet(bool bullet);

  b2Vec2 Position() const;
  float Angle() const;
  // Teleport: the body is placed at once, velocities kept.
  void SetPose(b2Vec2 position, float angle);
  b2Vec2 Velocity() const;
  void SetVelocity(b2Vec2 v);
  float AngularVelocity() const;  // rad/s
  void SetAngularVelocity(float w);
  b2Vec2 WorldVector(b2Vec2 local) const;
  b2Vec2 PointVelocity(b2Vec2 worldPoint) const;

  // Forces accumulate until the next step; impulses change the velocity at once.
  void AddForce(b2Vec2 f, ForceMode mode);
  void AddForceAtPosition(b2Vec2 f, b2Vec2 worldPoint, ForceMode mode);
  void AddTorque(float t, ForceMode mode);
  bool Awake() const { return body_ != nullptr && body_->IsAwake(); }

  b2Body* b2() const { return body_; }
  // Null once the world was destroyed before this object.
  PhysicsWorld* world() const { return world_; }
  const std::vector<PhysicsShape*>& Shapes() const { return shapes_; }

  // Re-applies explicit mass after fixtures changed (Box2D resets it on every change).
  void RefreshMass();

  Body* owner = nullptr;

 private:
  friend class PhysicsShape;
  friend class PhysicsWorld;
  void ApplySettings();

  PhysicsWorld* world_;
  b2Body* body_ = nullptr;
  std::vector<PhysicsShape*> shapes_;
  BodyType type_ = BodyType::Dynamic;
  float explicitMass_ = 0.0f;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  float gravityScale_ = 1.0f;
  bool fixedRotation_ = false;
  bool bullet_ = false;
  // Pose and velocities while out of the world, and the pose last written back.
  b2Vec2 position_{0.0f, 0.0f};
  float angle_ = 0.0f;
  b2Vec2 velocity_{0.0f, 0.0f};
  float angularVelocity_ = 0.0f;
  b2Vec2 syncedPosition_{0.0f, 0.0f};
  float syncedAngle_ = 0.0f;
};

}  // namespace rk
