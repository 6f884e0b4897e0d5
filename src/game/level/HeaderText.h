// The main-menu header: completed levels against the unlocked maximum ("LevelsText"), upgrades
// owned ("UpgradesText"), credits ("CreditsText") and total play time ("TimePlayedText"),
// refreshed every 0.2 s.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::game {

class GameStatus;

class HeaderText : public rk::Component {
 public:
  Ref<GameStatus> gsX;

  void Start() override;
  void UpdateHeader();

  // 45 -> "45", 65 -> "1:05", 3605 -> "1:00:05" (hours neither padded nor limited).
  static std::string FormatPlayTime(long long seconds);
};

}  // namespace rk::game
