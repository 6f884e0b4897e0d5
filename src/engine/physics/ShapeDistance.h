// Signed distance between two colliders: the gap when apart, minus the overlap depth when
// they overlap (Box2D's distance routine only reports 0 then; the depth comes from the
// contact manifold of the two shapes).
#pragma once

#include <optional>

namespace rk {

class PhysicsShape;

class ShapeDistance {
 public:
  // nullopt when either collider has no fixtures (its object is out of the world).
  static std::optional<float> Between(const PhysicsShape& a, const PhysicsShape& b);
};

}  // namespace rk
