/*
 * On start, reads from GameStatus how often the active level was failed and, at a count
 * ShowsHelpAt accepts, sets the tooltip's trigger field by name. A missing status or an unlisted
 * level ends Start without a log line.
 */
#include "game/state/FailedAttempts.h"

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/state/ComponentByName.h"

namespace rk::game {

void FailedAttempts::Start() {
  rk::SceneObject* holder = Find("GameStatus");
  gsX = holder != nullptr ? holder->Get<GameStatus>() : nullptr;
  GameStatus* gs = gsX.get();
  if (gs == nullptr) return;
  int index = gs->ReturnLevelIndex(game().scenes().activeSceneName());
  // The index is -1 for a level not in levelsAvailable; the size check covers a failedAttempts
  // list shorter than that one.
  if (index < 0 || static_cast<size_t>(index) >= gs->failedAttempts.size()) return;
  int attempts = gs->failedAttempts[static_cast<size_t>(index)];
  if (ShowsHelpAt(attempts)) {
    // The tooltip belongs to another subsystem; it is reached by its registered name.
    rk::Component* tooltip = FindComponentByType(&object(), "PlayTooltip");
    if (tooltip == nullptr || !SetFieldByName(*tooltip, "theExternalTrigger", true)) {
      game().log().Line("FailedAttempts: no PlayTooltip on " + object().name());
    }
  }
}

RK_REGISTER_COMPONENT(FailedAttempts, [](rk::TypeBuilder<FailedAttempts>& t) {
  t.Field("gsX", &FailedAttempts::gsX);
});

}  // namespace rk::game
