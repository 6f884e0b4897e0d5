// An open chain of two-sided line segments through `points`.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace rk {

class EdgeCollider : public Collider {
 public:
  std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};

 protected:
  ShapeGeometry Geometry() const override;
};

}  // namespace rk
