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

  // Turns `object` so that the chosen local axis points along `direction` (no change for a
  // zero direction).
  static void SetAxisTowards(Axis axis, SceneObject& object, Vec2 direction);
};

}  // namespace rk::game
