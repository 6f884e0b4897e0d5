// The physics body of a scene object. Dynamic bodies simulate in world space and write their
// pose back into the transform after each step; kinematic bodies follow their transform (and
// its parents); static bodies stay put unless moved. Angular velocity is in degrees per
// second. Torque is in the solver's units: N·m acting on radian dynamics (an angular
// acceleration of torque / inertia radians per second squared); only angular velocity is
// converted to degrees at this interface.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsBody.h"

namespace rk {

class Body : public Component {
 public:
  // Tuning fields (data); changes made directly to them apply before the next step.
  BodyType bodyType = BodyType::Dynamic;
  bool useAutoMass = true;  // mass from the colliders' density
  float mass = 1.0f;        // used when useAutoMass is false
  float drag = 0.0f;        // linear damping
  float angularDrag = 0.05f;
  float gravityScale = 1.0f;
  bool freezeRotation = false;
  bool isBullet = false;  // continuous collision against other moving bodies

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A surviving object's body leaves the old scene's world and re-enters the new one at the
  // same pose with the same velocities.
  void OnSceneMove(bool arrived) override;

  // The mass the solver uses (density-derived or set), also for kinematic bodies.
  float Mass() const;
  bool IsAutoMass() const { return useAutoMass; }
  void SetMass(float m);
  void SetBodyType(BodyType type);
  void SetDrag(float d);
  void SetAngularDrag(float d);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  float AngularVelocity() const;  // degrees per second, counter-clockwise positive
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 Position() const;
  float Rotation() const;  // degrees in [0, 360)

  // Forces accumulate until the next step (Impulse changes the velocity at once). Forces
  // added while the time scale is 0 are dropped: no step would consume them, and piling up
  // a paused game's per-frame forces would kick the body on resume.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddForceLocal(Vec2 localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);
  void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode::Impulse); }
  void AddImpulseLocal(Vec2 localImpulse) { AddForceLocal(localImpulse, ForceMode::Impulse); }

  // Teleports the body to its transform at once (the transform calls this on every write).
  void OnTransformWritten();
  // Applies field changes; called by the world before each step.
  void SyncSettings();
  // Writes the simulated pose into the transform; called by the world after each step.
  void WriteBack();

  PhysicsBody* physicsBody() { return body_.get(); }

 private:
  bool ForcesAllowed() const;
  void ReattachColliders();
  void RememberPose();
  void FollowTransform();

  std::unique_ptr<PhysicsBody> body_;
  // The transform as last synchronised with the body.
  Vec3 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 worldPosition_{};
  float worldRotation_ = 0.0f;
};

}  // namespace rk
