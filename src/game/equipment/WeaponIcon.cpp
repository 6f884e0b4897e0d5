/*
 * Finds the game state for both weapon icons and creates the icon they pick. Callers must check
 * `waiting` first, as a null result can mean absent or still loading.
 */
#include "game/equipment/WeaponIcon.h"

#include "game/state/GameStatus.h"

namespace rk::game {

GameStatus* LoadedGameStatus(const Component& self, bool& waiting) {
  SceneObject* status = self.Find("GameStatus");
  GameStatus* state = status != nullptr ? status->Get<GameStatus>() : nullptr;
  // A missing state does not count as waiting, so the caller can use its default at once.
  waiting = state != nullptr && !state->isLoaded;
  return waiting ? nullptr : state;
}

Ref<SceneObject> ShowIcon(Component& host, const TemplateRef& icon) {
  if (!icon) return {};
  SceneObject* shown = host.Instantiate(icon, &host.object());
  if (shown == nullptr) return {};
  shown->transform().SetLocalPosition(Vec3{0.0f, 0.0f, 0.0f});
  return shown->ref();
}

}  // namespace rk::game
