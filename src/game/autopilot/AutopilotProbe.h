// Sits on the rocket during autopilot runs and counts what happens to it: hits by hostile
// projectiles (layer 20) and the rocket's lowest health fraction.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class AutopilotProbe : public Component {
 public:
  int hitsTaken = 0;

  void OnContactBegin(const Contact& contact) override;
};

}  // namespace rk::game
