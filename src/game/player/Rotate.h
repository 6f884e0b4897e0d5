// A generic keyboard turner: left/right (arrow keys or A/D) apply a torque to the body.
#pragma once

#include "engine/core/Component.h"
#include "game/player/Move.h"

namespace rk::game {

class Rotate : public Component {
 public:
  KeyGroups typeOfControl = KeyGroups::ArrowKeys;
  float speed = 5.0f;
  float spin = 0.0f;

  void Update() override;
  void FixedUpdate() override;
};

}  // namespace rk::game
