// The main menu's first-run tooltips and the level-group bonus. Tooltip 1 points at the level
// buttons, 2 at the header, 3 at the upgrades button, each while its flag in the game state is
// set; the remember button clears the flag of the tooltip on screen (saved after the last
// one). After the tooltips the bonus rule runs: every table row whose completed-level
// threshold is reached while few enough groups are unlocked raises `currentLevelsMax`, adds an
// entry to `levelBonusBools` and adds its credits; the total is paid, announced and saved.
// The object destroys itself when the sequence ends, so the rule runs once per menu visit.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::game {

class GameStatus;

class MainMenuToolTips : public rk::Component {
 public:
  struct BonusRow {
    int completedAtLeast, entriesAtMost, newLevelsMax, credits;
  };
  static const std::vector<BonusRow>& BonusTable();
  // Applies every row that holds, in order, to the state (not saved); returns the total.
  static int ApplyLevelBonus(GameStatus& gs);

  Ref<GameStatus> gsX;
  Ref<SceneObject> ttDialog, ttBorders, ttText;
  int xLeft = 0, xRight = 0, yTop = 0, yBottom = 0;
  int tooltipToShow = 1;
  Vec2 rememberButtonStartLocalPos;

  void Start() override;
  void CheckLoaded();
  void ShowTooltips();
  void NextTooltip();
  void ForgetThenNextTooltip();

 private:
  void Show(Vec2 dialogAt, int left, int right, int top, int bottom, const std::string& text);
  void LevelBonus();
  SceneObject* Remember() const;
};

}  // namespace rk::game
