// A weld: the two bodies keep their relative pose. frequency > 0 makes it soft (Hz) with the
// given damping ratio; 0 is rigid.
#pragma once

#include "engine/physics/Joint.h"

namespace rk {

class FixedJoint : public Joint {
 public:
  float frequency = 0.0f;
  float dampingRatio = 0.0f;

 protected:
  JointKind Kind() const override { return JointKind::Fixed; }
  void ApplyKindSettings(PhysicsJoint& joint) const override;
};

}  // namespace rk
