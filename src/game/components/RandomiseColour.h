// Varies its sprite's colour once at start: red, green and blue each move by a random amount
// (within [-0.1, 0.1], or [-0.25, 0.15] with `extraRandom`) and stay at least 0.2; opacity is
// kept. `connectedPart1` and `connectedPart2` get the same colour.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class RandomiseColour : public Component {
 public:
  bool extraRandom = false;
  Ref<SceneObject> connectedPart1;
  Ref<SceneObject> connectedPart2;

  void Start() override;
};

}  // namespace rk::game
