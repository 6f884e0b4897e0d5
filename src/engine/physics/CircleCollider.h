// A circle; its radius scales with the larger of the object's x and y scale.
#pragma once

#include "engine/physics/Collider.h"

namespace rk {

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  ShapeGeometry Geometry() const override;
};

}  // namespace rk
