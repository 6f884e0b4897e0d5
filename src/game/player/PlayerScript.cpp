/*
 * Start copies maxHealth into currentHealth, replacing any value loaded earlier. Update reacts to
 * the key going down, so holding it costs health only once.
 */
#include "game/player/PlayerScript.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"

namespace rk::game {

void PlayerScript::Start() {
  currentHealth = maxHealth;
}

void PlayerScript::Update() {
  if (game().input().GetKeyDown("Space")) currentHealth -= 5.0f;
}

RK_REGISTER_COMPONENT(PlayerScript, [](TypeBuilder<PlayerScript>& t) {
  t.Field("maxHealth", &PlayerScript::maxHealth);
  t.Field("currentHealth", &PlayerScript::currentHealth);
});

}  // namespace rk::game
