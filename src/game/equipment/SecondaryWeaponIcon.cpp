/*
 * Puts the icon of the secondary weapon in use on the HUD, trying again at short intervals while
 * the game state is still loading.
 */
#include "game/equipment/SecondaryWeaponIcon.h"

#include "engine/core/TypeRegistry.h"
#include "game/equipment/WeaponIcon.h"
#include "game/state/GameStatus.h"

namespace rk::game {

void SecondaryWeaponIcon::Start() {
  ShowWeaponIcon();
}

void SecondaryWeaponIcon::ShowWeaponIcon() {
  bool waiting = false;
  GameStatus* state = LoadedGameStatus(*this, waiting);
  if (waiting) {
    Schedule("ShowWeaponIcon", 0.05f);
    return;
  }
  if (state != nullptr) gsX = Ref<GameStatus>(state);
  // Without a game state item 1 is taken, which shows no icon.
  const int item = state != nullptr ? state->secondaryWeaponCurrent : 1;
  const TemplateRef* icons[] = {&MissileA, &MissileB, &MissileC};
  // Icons begin at item 2, so item 4 picks index 2, MissileC.
  if (item >= 2 && item <= 4) swI = ShowIcon(*this, *icons[item - 2]);
}

RK_REGISTER_COMPONENT(SecondaryWeaponIcon, [](TypeBuilder<SecondaryWeaponIcon>& t) {
  t.Field("MissileA", &SecondaryWeaponIcon::MissileA);
  t.Field("MissileB", &SecondaryWeaponIcon::MissileB);
  t.Field("MissileC", &SecondaryWeaponIcon::MissileC);
  t.Field("swI", &SecondaryWeaponIcon::swI);
  t.Operation("ShowWeaponIcon", &SecondaryWeaponIcon::ShowWeaponIcon);
});

}  // namespace rk::game
