#include "engine/physics/FixedJoint.h"

#include "engine/core/TypeRegistry.h"

namespace rk {

void FixedJoint::ApplyKindSettings(PhysicsJoint& joint) const {
  // Softness is baked into the Box2D weld when it is built.
  if (joint.frequency != frequency || joint.dampingRatio != dampingRatio) joint.MarkDirty();
  joint.frequency = frequency;
  joint.dampingRatio = dampingRatio;
}

RK_REGISTER_COMPONENT(FixedJoint, [](TypeBuilder<FixedJoint>& t) {
  t.Base<Joint>();
  t.Field("frequency", &FixedJoint::frequency);
  t.Field("dampingRatio", &FixedJoint::dampingRatio);
});

}  // namespace rk
