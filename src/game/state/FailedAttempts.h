// In a level the player keeps failing, releases the play tooltip on the same object on the
// 3rd, 6th, 9th ... attempt.
#pragma once

#include "engine/core/Component.h"
#include "game/state/GameStatus.h"

namespace rk::game {

class FailedAttempts : public rk::Component {
 public:
  rk::Ref<GameStatus> gsX;

  void Start() override;

  // True for the attempt counts that show the help: 3, 6, 9 ...
  static bool ShowsHelpAt(int attempts) { return attempts > 1 && attempts % 3 == 0; }
};

}  // namespace rk::game
