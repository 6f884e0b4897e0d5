// Small geometry helpers shared by every subsystem: headings of 2D vectors and turning an
// object so that one of its local axes points along a direction.
#pragma once

#include "engine/core/Math.h"

namespace rk {
class SceneObject;
}

namespace rk::game {

class Utils {
 public:
  enum class Axis { Up, Down, Left, Right };

  // Heading of `v` in degrees from the up axis, in (-360, 0]: set as the rotation about the
  // view axis it points an object's local up axis along v. The zero vector gives 0.
  static float Angle(Vec2 v);

  // Unit vector along `v`. A vector shorter than kUnitEpsilon has no direction and gives the
  // zero vector, so a push towards a point the object already stands on is no push at all
  // (never a division by zero).
  static constexpr float kUnitEpsilon = 1e-5f;
  static Vec2 UnitVector(Vec2 v);
  static Vec3 UnitVector(Vec3 v);

  // Turns `object` so that the chosen local axis points along `direction` (no change for a
  // zero direction).
  static void SetAxisTowards(Axis axis, SceneObject& object, Vec2 direction);
};

}  // namespace rk::game
