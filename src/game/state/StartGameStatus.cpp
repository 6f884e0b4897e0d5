#include "game/state/StartGameStatus.h"

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void StartGameStatus::OnCreate() {
  if (Find("GameStatus") == nullptr) {
    if (!gameStatusPrefab) {
      game().log().Line("StartGameStatus: no gameStatusPrefab set; no game state created");
    } else if (rk::SceneObject* instance = Instantiate(gameStatusPrefab)) {
      instance->SetName("GameStatus");
      gameStatusInstance = instance;
    }
  }
  // Device vibration needs no initialisation on the desktop build.
}

RK_REGISTER_COMPONENT(StartGameStatus, [](rk::TypeBuilder<StartGameStatus>& t) {
  t.Field("gameStatusPrefab", &StartGameStatus::gameStatusPrefab);
  t.Field("gameStatusInstance", &StartGameStatus::gameStatusInstance);
});

}  // namespace rk::game
