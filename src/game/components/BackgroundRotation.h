// Turns its object slowly about the view axis: `rotationSpeed` x 0.1 degrees every 0.05 s,
// optionally with a speed drawn at start from [-rotationSpeed, rotationSpeed].
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class BackgroundRotation : public Component {
 public:
  float rotationSpeed = 0.0f;
  bool makeSpeedRandom = false;

  void Start() override;
  void RotateObject();
};

}  // namespace rk::game
