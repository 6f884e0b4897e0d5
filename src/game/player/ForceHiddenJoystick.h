// The one-time switch of a new player to the hidden joystick: at creation, if the game state
// asks for it, joystick and aim indicator are turned off for good (saved), and this object's
// two tooltips are triggered 1 s and 1.5 s later.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class GameStatus;

class ForceHiddenJoystick : public Component {
 public:
  void OnCreate() override;
  void WaitForGameStatus();
  void TriggerFirstTooltip();
  void TriggerSecondTooltip();

 private:
  void TriggerTooltip(int index);
  void Apply(GameStatus* gs);
};

}  // namespace rk::game
