/*
 * Turns a fresh key press into a press of the dismiss button once a minimum display time has
 * passed. Start stores the starting moment and Update measures from it in real time, since the
 * tooltip pauses the game.
 */
#include "game/world/TooltipKeys.h"

#include "engine/core/Game.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiAutomation.h"

namespace rk::game {

void TooltipKeys::Start() {
  shownAt_ = game().time().realtime();
}

void TooltipKeys::Update() {
  if (game().time().realtime() - shownAt_ < minimumShowSeconds) return;
  const InputState& in = game().input();
  bool pressed = false;
  for (const char* key : {"Return", "Keypad Enter", "Space", "Escape", "Gamepad A", "Gamepad B"}) {
    pressed = pressed || in.GetKeyDown(key);
  }
  if (!pressed) return;
  // The button is resolved at each press; if it is gone, the key does nothing.
  SceneObject* target = button.get();
  Button* b = target != nullptr ? target->Get<Button>() : nullptr;
  if (b != nullptr) ui_automation::Press(*b);
}

RK_REGISTER_COMPONENT(TooltipKeys, [](rk::TypeBuilder<TooltipKeys>& t) {
  t.Field("button", &TooltipKeys::button);
  t.Field("minimumShowSeconds", &TooltipKeys::minimumShowSeconds);
});

}  // namespace rk::game
