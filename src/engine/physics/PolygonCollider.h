// A closed outline, convex or not (concave outlines are split into convex pieces).
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace rk {

class PolygonCollider : public Collider {
 public:
  std::vector<Vec2> points;

 protected:
  ShapeGeometry Geometry() const override;
};

}  // namespace rk
