/*
 * Runs a short sequence of menu hints and then pays out bonuses for newly reached level groups.
 * CheckLoaded polls until the game state is ready, looks up the dialog parts and schedules
 * ShowTooltips, which acts on tooltipToShow: 1 to 3 are hints, 4 runs the bonus, -1 means the
 * bonus message is up and 0 ends the object. NextTooltip and ForgetThenNextTooltip advance that
 * counter and call ShowTooltips again.
 */
#include "game/level/MainMenuToolTips.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"
#include "game/level/MenuLookup.h"

namespace rk::game {
namespace {

struct Tip {
  Vec2 at;
  int left, right, top, bottom;
  const char* text;
};

// Ordered by step: ShowTooltips reads entry tooltipToShow - 1, so the order must match the cases
// in TipFlag.
const Tip kTips[] = {
    {{657, -270},
     -640,
     -440,
     220,
     20,
     "Click here to play your first level! New levels are unlocked by completing available "
     "levels."},
    {{695, -242},
     -480,
     680,
     465,
     310,
     "Here you see the status of your completed levels, upgrades, earned credits and total "
     "played time."},
    {{320, -206},
     -1010,
     -775,
     275,
     45,
     "Click here to use your credits for better weapons, armor, drones and more. The more, the "
     "better!"},
};

// Returns a pointer into the game state, so callers can both test and clear the flag; steps
// outside 1 to 3 have no flag and give null.
bool* TipFlag(GameStatus& gs, int step) {
  switch (step) {
    case 1:
      return &gs.showTooltipLevels;
    case 2:
      return &gs.showTooltipHeader;
    case 3:
      return &gs.showTooltipUpgrades;
    default:
      return nullptr;
  }
}

}  // namespace

// Rows must stay in ascending order. Each row's newLevelsMax is the completedAtLeast of the row
// after it, and entriesAtMost rises by one per row, so a row stops applying once its own entry has
// been added.
const std::vector<MainMenuToolTips::BonusRow>& MainMenuToolTips::BonusTable() {
  static const std::vector<BonusRow> rows = {{3, 0, 10, 25},   {10, 1, 18, 50},   {18, 2, 24, 75},
                                             {24, 3, 34, 100}, {34, 4, 42, 125},  {42, 5, 53, 150},
                                             {53, 6, 60, 175}, {60, 7, 73, 200},  {73, 8, 80, 225},
                                             {80, 9, 95, 250}, {95, 10, 100, 500}};
  return rows;
}

// One call can pay several rows. With 20 completed levels and no entries, the rows for 3, 10 and
// 18 apply in turn and return 25 + 50 + 75 = 150, with currentLevelsMax ending at 24; with two
// entries already present only the third row pays, giving 75.
int MainMenuToolTips::ApplyLevelBonus(GameStatus& gs) {
  int total = 0;
  for (const BonusRow& row : BonusTable()) {
    const int c = static_cast<int>(gs.levelsCompleted.size());
    const int g = static_cast<int>(gs.levelBonusBools.size());  // afresh: each row adds one
    if (c >= row.completedAtLeast && g <= row.entriesAtMost) {
      gs.currentLevelsMax = row.newLevelsMax;
      gs.UpdateLevelBonusBools();
      total += row.credits;
    }
  }
  return total;
}

SceneObject* MainMenuToolTips::Remember() const {
  return object().FindChild("TooltipDialog/TooltipRemember");
}

void MainMenuToolTips::Start() {
  gsX = Ref<GameStatus>(menu::FindGameStatus(*this));
  if (SceneObject* r = Remember())
    rememberButtonStartLocalPos = r->transform().localPosition().xy();
  CheckLoaded();
}

void MainMenuToolTips::CheckLoaded() {
  if (!gsX) gsX = Ref<GameStatus>(menu::FindGameStatus(*this));
  if (!gsX || !gsX->isLoaded) {
    Schedule("CheckLoaded", 0.5f);
    return;
  }
  ttDialog = Ref<SceneObject>(object().FindChild("TooltipDialog"));
  ttBorders = Ref<SceneObject>(object().FindChild("TooltipBorders"));
  ttText = Ref<SceneObject>(object().FindChild("TooltipDialog/TooltipText"));
  if (ttBorders) ttBorders->transform().SetLocalPosition({0, 0, 0});
  if (SceneObject* r = Remember())
    rememberButtonStartLocalPos = r->transform().localPosition().xy();
  Schedule("ShowTooltips", 1.0f);
}

// Places the dialog and draws the border from the top left corner down, across and up to the top
// right. Each part is optional, so a missing child object only leaves out its share.
void MainMenuToolTips::Show(Vec2 at, int left, int right, int top, int bottom,
                            const std::string& text) {
  xLeft = left;
  xRight = right;
  yTop = top;
  yBottom = bottom;
  if (ttDialog) ttDialog->transform().SetLocalPosition({at.x, at.y, 0});
  if (LineRenderer* line = ttBorders ? ttBorders->Get<LineRenderer>() : nullptr) {
    const float l = static_cast<float>(xLeft), r = static_cast<float>(xRight);
    const float t = static_cast<float>(yTop), b = static_cast<float>(yBottom);
    line->positions = {{l, t, 0}, {l, b, 0}, {r, b, 0}, {r, t, 0}};
  }
  if (Text* t = ttText ? ttText->Get<Text>() : nullptr) t->text = text;
}

void MainMenuToolTips::ShowTooltips() {
  if (!gsX) return;
  // Steps whose flag is cleared pass on at once.
  while (tooltipToShow >= 1 && tooltipToShow <= 3 && !*TipFlag(*gsX, tooltipToShow)) {
    ++tooltipToShow;
  }
  if (tooltipToShow == 0) {
    Destroy(&object());  // the sequence is over
    return;
  }
  if (tooltipToShow >= 1 && tooltipToShow <= 3) {
    const Tip& tip = kTips[tooltipToShow - 1];
    Show(tip.at, tip.left, tip.right, tip.top, tip.bottom, tip.text);
    return;
  }
  if (tooltipToShow == 4) {
    // From -1 the next NextTooltip call gives 0, which closes the bonus message and destroys the
    // object.
    tooltipToShow = -1;
    LevelBonus();
    // Also stores the tooltip flags cleared along the way, even when no bonus was due.
    gsX->SaveGame();
  }
}

void MainMenuToolTips::LevelBonus() {
  const int total = ApplyLevelBonus(*gsX);
  if (total == 0) {
    Destroy(&object());
    return;
  }
  Show({600, -350}, 80, 320, 465, 310,
       "Fantastic! You have unlocked a new group of levels. Here is a bonus of " +
           std::to_string(total) + " credits!");
  // The bonus message has no flag to clear, so the remember button is moved far out of view.
  if (SceneObject* r = Remember()) r->transform().SetLocalPosition({-9999, -9999, 0});
  gsX->AddLevelCredits(total);  // adds (saturating) and saves
}

void MainMenuToolTips::NextTooltip() {
  ++tooltipToShow;
  ShowTooltips();
}

void MainMenuToolTips::ForgetThenNextTooltip() {
  if (gsX) {
    // Must happen before NextTooltip raises the counter, or the flag of the following tooltip
    // would be cleared instead.
    if (bool* flag = TipFlag(*gsX, tooltipToShow)) *flag = false;
  }
  NextTooltip();
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::MainMenuToolTips,
                      [](rk::TypeBuilder<rk::game::MainMenuToolTips>& t) {
                        using M = rk::game::MainMenuToolTips;
                        t.Field("tooltipToShow", &M::tooltipToShow);
                        t.Operation("CheckLoaded", &M::CheckLoaded);
                        t.Operation("ShowTooltips", &M::ShowTooltips);
                        t.Operation("NextTooltip", &M::NextTooltip);
                        t.Operation("ForgetThenNextTooltip", &M::ForgetThenNextTooltip);
                      });
