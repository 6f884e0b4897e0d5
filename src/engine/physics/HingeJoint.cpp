/*
 * Copies the hinge's limits and motor settings to the physics joint, turning degrees into radians.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/TypeRegistry.h"

namespace rk {

void HingeJoint::ApplyKindSettings(PhysicsJoint& joint) const {
  joint.useLimits = useLimits;
  joint.lowerAngle = Deg2Rad(lowerAngle);
  joint.upperAngle = Deg2Rad(upperAngle);
  joint.useMotor = useMotor;
  joint.motorSpeed = Deg2Rad(motorSpeed);
  joint.maxMotorTorque = maxMotorTorque;
  // Comes last so that it sees the complete set of new values; a 90 degree limit has become about
  // 1.571 by now.
  joint.ApplyHingeSettings();
}

RK_REGISTER_COMPONENT(HingeJoint, [](TypeBuilder<HingeJoint>& t) {
  t.Base<Joint>();
  t.Field("useLimits", &HingeJoint::useLimits);
  t.Field("lowerAngle", &HingeJoint::lowerAngle);
  t.Field("upperAngle", &HingeJoint::upperAngle);
  t.Field("useMotor", &HingeJoint::useMotor);
  t.Field("motorSpeed", &HingeJoint::motorSpeed);
  t.Field("maxMotorTorque", &HingeJoint::maxMotorTorque);
});

}  // namespace rk
