/*
 * Puts the icon of the primary weapon in use on the HUD. Start makes the first attempt, and
 * ShowWeaponIcon re-schedules itself until the game state is loaded.
 */
#include "game/equipment/PrimaryWeaponIcon.h"

#include "engine/core/TypeRegistry.h"
#include "game/equipment/WeaponIcon.h"
#include "game/state/GameStatus.h"

namespace rk::game {

void PrimaryWeaponIcon::Start() {
  ShowWeaponIcon();
}

void PrimaryWeaponIcon::ShowWeaponIcon() {
  bool waiting = false;
  GameStatus* state = LoadedGameStatus(*this, waiting);
  if (waiting) {
    Schedule("ShowWeaponIcon", 0.05f);
    return;
  }
  if (state != nullptr) gsX = Ref<GameStatus>(state);
  // Without a game state item 1 is taken, which shows BulletA.
  const int item = state != nullptr ? state->primaryWeaponCurrent : 1;
  const TemplateRef* icons[] = {&BulletA, &BulletB, &BulletC, &BulletD, &BulletE};
  // Items count from 1 and the array from 0, so item 3 picks BulletC. Other numbers create
  // nothing.
  if (item >= 1 && item <= 5) pwI = ShowIcon(*this, *icons[item - 1]);
}

RK_REGISTER_COMPONENT(PrimaryWeaponIcon, [](TypeBuilder<PrimaryWeaponIcon>& t) {
  t.Field("BulletA", &PrimaryWeaponIcon::BulletA);
  t.Field("BulletB", &PrimaryWeaponIcon::BulletB);
  t.Field("BulletC", &PrimaryWeaponIcon::BulletC);
  t.Field("BulletD", &PrimaryWeaponIcon::BulletD);
  t.Field("BulletE", &PrimaryWeaponIcon::BulletE);
  t.Field("pwI", &PrimaryWeaponIcon::pwI);
  t.Operation("ShowWeaponIcon", &PrimaryWeaponIcon::ShowWeaponIcon);
});

}  // namespace rk::game
