// Diagnostic: logs the game time when its object's health first falls below the recorded
// value near full (above 0.95) or near empty (below 0.05).
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class LogDamagedTime : public Component {
 public:
  float startHealth = 0.0f;
  float currentHealth = 0.0f;

  void Start() override;
  void WaitForHealth();
  void CheckHealth();
};

}  // namespace rk::game
