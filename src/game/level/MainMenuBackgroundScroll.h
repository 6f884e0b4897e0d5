// The main menu's background drifts slowly in a random direction and jumps back once it is
// 20 units from where it started; when the menu opens, one of the object's sound sources,
// chosen at random, plays as an ambient sound with a random pitch and pan.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class MainMenuBackgroundScroll : public rk::Component {
 public:
  Vec3 startPosition;
  Vec3 stepXY;

  void Start() override;
  void DriftStep();
};

}  // namespace rk::game
