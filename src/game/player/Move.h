// A generic keyboard mover: arrow keys or WASD push the body (optionally only along one
// axis), and the object can turn one of its axes towards the direction of movement.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rk::game {

enum class KeyGroups { ArrowKeys = 0, WASD = 1 };
enum class MovementType { AllDirections = 0, OnlyHorizontal = 1, OnlyVertical = 2 };
enum class Directions { Up, Right, Down, Left };

class Move : public Component {
 public:
  KeyGroups typeOfControl = KeyGroups::ArrowKeys;
  float speed = 5.0f;
  MovementType movementType = MovementType::AllDirections;
  bool orientToDirection = false;
  Directions lookAxis = Directions::Up;

  Vec2 movement;
  Vec2 cachedDirection;
  float moveHorizontal = 0.0f;
  float moveVertical = 0.0f;

  void Update() override;
  void FixedUpdate() override;
};

// Turns `obj` so that the given axis of it points along `direction`.
void SetAxisTowards(Directions axis, SceneObject& obj, Vec2 direction);

}  // namespace rk::game
