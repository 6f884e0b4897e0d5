/*
 * Passes each Escape press to the first taker: a front dialog with a cancel button, then the open
 * settings panel, and only then the quit. Every taker ends Update, so closing something never
 * quits as well.
 */
#include "game/level/QuitOnEscapeKeyPress.h"

#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/ui/FocusGroup.h"
#include "game/level/ManageSettings.h"
#include "game/settings/ControlsSettingsPage.h"
#include "game/state/GameStatus.h"

namespace rk::game {

void QuitOnEscapeKeyPress::Update() {
  if (!game().input().GetKeyDown("Escape")) return;
  // A dialog in front with a cancel button takes Escape (the focus navigation presses it).
  if (FocusGroup::FrontCancelButton(game()) != nullptr) return;
  if (ManageSettings* panel = settingsPanel ? settingsPanel->Get<ManageSettings>() : nullptr;
      panel != nullptr && panel->IsOpen()) {
    const auto* controls = settingsPanel->Get<ControlsSettingsPage>();
    // The controls page can claim the key for itself; the panel then stays open, and the return
    // below still prevents a quit.
    if (controls == nullptr || !controls->TakesEscape()) panel->CloseSettings();
    return;
  }
  SceneObject* holder = Find("GameStatus");
  if (GameStatus* state = holder != nullptr ? holder->Get<GameStatus>() : nullptr) {
    state->SaveThenQuit();
  } else {
    // Without a game state there is nothing to save, so the quit is requested directly.
    game().RequestQuit();
  }
}

RK_REGISTER_COMPONENT(QuitOnEscapeKeyPress, [](rk::TypeBuilder<QuitOnEscapeKeyPress>& t) {
  t.Field("settingsPanel", &QuitOnEscapeKeyPress::settingsPanel);
});

}  // namespace rk::game
