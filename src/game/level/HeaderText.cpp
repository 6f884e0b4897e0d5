/*
 * Start finds the game status and starts a timer, and each UpdateHeader run reads the status
 * afresh and rewrites the four header texts. The status may appear later than the header, so the
 * lookup is repeated until it succeeds.
 */
#include "game/level/HeaderText.h"

#include <cstdio>

#include "engine/core/TypeRegistry.h"
#include "game/level/MenuLookup.h"

namespace rk::game {

// Negative times count as 0. The largest long long yields 16 hour digits plus six more characters,
// which the 48-byte buffer holds.
std::string HeaderText::FormatPlayTime(long long t) {
  if (t < 0) t = 0;
  const long long minutes = t / 60, h = minutes / 60, m = minutes % 60, s = t % 60;
  char buf[48];
  if (t < 60) {
    std::snprintf(buf, sizeof buf, "%lld", s);
  } else if (t < 3600) {
    std::snprintf(buf, sizeof buf, "%lld:%02lld", m, s);
  } else {
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
  }
  return buf;
}

void HeaderText::Start() {
  gsX = Ref<GameStatus>(menu::FindGameStatus(*this));
  UpdateHeader();
  ScheduleRepeating("UpdateHeader", 0.2f, 0.2f);
}

void HeaderText::UpdateHeader() {
  if (!gsX) gsX = Ref<GameStatus>(menu::FindGameStatus(*this));
  if (!gsX) return;
  const GameStatus& gs = *gsX;
  menu::SetText(
      *this, "LevelsText",
      std::to_string(gs.levelsCompleted.size()) + " / " + std::to_string(gs.currentLevelsMax));
  int owned = 0;
  for (const std::vector<bool>* list :
       {&gs.primaryWeaponBools, &gs.secondaryWeaponBools, &gs.armorBools, &gs.propulsionBools,
        &gs.shieldBools, &gs.assistantBools, &gs.specialWeaponBools}) {
    for (bool b : *list) owned += b ? 1 : 0;
  }
  // Seven of the set flags are left out of the count: with 10 set the text is "3 / 17".
  menu::SetText(*this, "UpgradesText", std::to_string(owned - 7) + " / 17");
  menu::SetText(*this, "CreditsText", std::to_string(gs.creditCurrent));
  menu::SetText(*this, "TimePlayedText", FormatPlayTime(gs.timePlayedCurrent));
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::HeaderText, [](rk::TypeBuilder<rk::game::HeaderText>& t) {
  t.Operation("UpdateHeader", &rk::game::HeaderText::UpdateHeader);
});
