#pragma once
// Showcase: animates the points of its line drawer as a travelling sine wave.
#include "engine/core/Component.h"

namespace rk::app {

class ShowcaseWave : public Component {
 public:
  int points = 64;
  float length = 30.0f;
  float amplitude = 0.6f;
  float waves = 3.0f;
  float speed = 2.0f;

  void Update() override;
};

}  // namespace rk::app
