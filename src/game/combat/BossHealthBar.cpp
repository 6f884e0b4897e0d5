/*
 * Hands a boss to the level's bar display when it starts, and looks up its health and title afresh
 * on each call.
 */
#include "game/combat/BossHealthBar.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/combat/Health.h"
#include "game/level/BossBarDisplay.h"

namespace rk::game {

void BossHealthBar::Start() {
  SceneObject* bar = Find("BossBar");
  // Without a "BossBar" object carrying the display, the boss is not registered.
  if (auto* display = bar ? bar->Get<BossBarDisplay>() : nullptr) display->Register(*this);
}

Health* BossHealthBar::BossHealth() const {
  return object().Get<Health>();
}

std::string BossHealthBar::Title() const {
  return bossTitle.empty() ? object().name() : bossTitle;
}

RK_REGISTER_COMPONENT(BossHealthBar, [](rk::TypeBuilder<BossHealthBar>& t) {
  t.Field("bossTitle", &BossHealthBar::bossTitle);
});

}  // namespace rk::game
