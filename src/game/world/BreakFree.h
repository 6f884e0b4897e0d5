// Clears `stuckToObject` once its object has risen above `dropY` plus a random offset (a whole
// number from -20 to 19 drawn at start), so a group of them breaks free at different heights.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class BreakFree : public Component {
 public:
  float dropY = 0.0f;
  bool stuckToObject = true;
  float randomY = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace rk::game
