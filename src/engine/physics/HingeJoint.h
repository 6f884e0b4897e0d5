// A pin: the bodies turn freely about the anchor, optionally within limits (degrees, relative
// to the angle when the joint was built) and driven by a motor (degrees per second, with a
// largest torque in N·m).
#pragma once

#include "engine/physics/Joint.h"

namespace rk {

class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float lowerAngle = 0.0f;
  float upperAngle = 0.0f;
  bool useMotor = false;
  float motorSpeed = 0.0f;
  float maxMotorTorque = 0.0f;

 protected:
  JointKind Kind() const override { return JointKind::Hinge; }
  void ApplyKindSettings(PhysicsJoint& joint) const override;
};

}  // namespace rk
