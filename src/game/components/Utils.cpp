#include "game/components/Utils.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace rk::game {

float Utils::Angle(Vec2 v) {
  float angle = -std::atan2(v.x, v.y) * 57.29578f;
  if (v.x < 0.0f) angle -= 360.0f;
  return angle;
}

Vec2 Utils::UnitVector(Vec2 v) {
  float l = Length(v);
  return l >= kUnitEpsilon ? v / l : Vec2{};
}

Vec3 Utils::UnitVector(Vec3 v) {
  float l = Length(v);
  return l >= kUnitEpsilon ? v / l : Vec3{};
}

void Utils::SetAxisTowards(Axis axis, SceneObject& object, Vec2 direction) {
  if (direction.x == 0.0f && direction.y == 0.0f) return;
  // The up axis must point along the direction turned back by the chosen axis' offset from up.
  Vec2 up = direction;
  switch (axis) {
    case Axis::Up:
      break;
    case Axis::Down:
      up = Vec2{-direction.x, -direction.y};
      break;
    case Axis::Right:  // right is up turned by -90 degrees
      up = Rotate(direction, 90.0f);
      break;
    case Axis::Left:
      up = Rotate(direction, -90.0f);
      break;
  }
  object.transform().SetRotation(Angle(up));
}

}  // namespace rk::game
