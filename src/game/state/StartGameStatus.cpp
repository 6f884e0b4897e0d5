/*
 * Makes sure that a scene has a game state object and that vibration is initialised, both when the
 * component is created.
 */
#include "game/state/StartGameStatus.h"

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "platform/PlatformServices.h"
#include "platform/Vibration.h"

namespace rk::game {

void StartGameStatus::OnCreate() {
  if (Find("GameStatus") == nullptr) {
    if (!gameStatusPrefab) {
      game().log().Line("StartGameStatus: no gameStatusPrefab set; no game state created");
    } else if (rk::SceneObject* instance = Instantiate(gameStatusPrefab)) {
      // The name is what the Find above looks for, so a later run does not create a second object.
      instance->SetName("GameStatus");
      // Set only for an object created here; one found by name leaves this reference as it was.
      gameStatusInstance = instance;
    }
  }
  // In every case, the device's vibration is made ready (a window run opens its haptics).
  if (auto* services = game().Service<rk::PlatformServices>()) {
    services->vibration().Initialize();
  } else if (auto* vibration = game().Service<rk::Vibration>()) {
    vibration->Initialize();
  }
}

RK_REGISTER_COMPONENT(StartGameStatus, [](rk::TypeBuilder<StartGameStatus>& t) {
  t.Field("gameStatusPrefab", &StartGameStatus::gameStatusPrefab);
  t.Field("gameStatusInstance", &StartGameStatus::gameStatusInstance);
});

}  // namespace rk::game
