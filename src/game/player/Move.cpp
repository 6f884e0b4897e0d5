/*
 * Turns two input axes into a force on the body and, optionally, a rotation of the object. Update
 * reads the axes, drops the one the movement type excludes and stores the result in movement;
 * FixedUpdate applies the latest stored value at each physics step. Facing is set in Update from
 * the last clear direction, so it holds when the input stops.
 */
#include "game/player/Move.h"

#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"

namespace rk::game {

void SetAxisTowards(Directions axis, SceneObject& obj, Vec2 direction) {
  // Rotation that points local +x along the direction, then the chosen axis's offset.
  const float toRight = Rad2Deg(std::atan2(direction.y, direction.x));
  // Example: direction (0, 1) gives toRight = 90, so Up yields rotation 0, Right 90, Left 270 and
  // Down 180.
  float offset = 0.0f;
  switch (axis) {
    case Directions::Right:
      offset = 0.0f;
      break;
    case Directions::Up:
      offset = -90.0f;
      break;
    case Directions::Left:
      offset = 180.0f;
      break;
    case Directions::Down:
      offset = 90.0f;
      break;
  }
  obj.transform().SetRotation(toRight + offset);
}

void Move::Update() {
  const InputState& in = game().input();
  const bool arrows = typeOfControl == KeyGroups::ArrowKeys;
  moveHorizontal = in.GetAxis(arrows ? "Horizontal" : "Horizontal2");
  moveVertical = in.GetAxis(arrows ? "Vertical" : "Vertical2");
  // The excluded axis is cleared before movement is built, so it affects neither the force nor the
  // facing.
  if (movementType == MovementType::OnlyHorizontal) moveVertical = 0.0f;
  if (movementType == MovementType::OnlyVertical) moveHorizontal = 0.0f;
  movement = Vec2(moveHorizontal, moveVertical);
  if (orientToDirection) {
    // The limit is on the squared length, so input shorter than 0.1 keeps the previous direction.
    // Until a first direction is cached, the rotation is left alone.
    if (LengthSquared(movement) >= 0.01f) cachedDirection = movement;
    if (LengthSquared(cachedDirection) > 0.0f) SetAxisTowards(lookAxis, object(), cachedDirection);
  }
}

void Move::FixedUpdate() {
  if (Body* body = object().Get<Body>()) body->AddForce(movement * speed * 10.0f);
}

RK_REGISTER_COMPONENT(Move, [](TypeBuilder<Move>& t) {
  t.Field("typeOfControl", &Move::typeOfControl,
          {{"ArrowKeys", KeyGroups::ArrowKeys}, {"WASD", KeyGroups::WASD}});
  t.Field("speed", &Move::speed);
  t.Field("movementType", &Move::movementType,
          {{"AllDirections", MovementType::AllDirections},
           {"OnlyHorizontal", MovementType::OnlyHorizontal},
           {"OnlyVertical", MovementType::OnlyVertical}});
  t.Field("orientToDirection", &Move::orientToDirection);
  t.Field("lookAxis", &Move::lookAxis,
          {{"Up", Directions::Up},
           {"Right", Directions::Right},
           {"Down", Directions::Down},
           {"Left", Directions::Left}});
});

}  // namespace rk::game
