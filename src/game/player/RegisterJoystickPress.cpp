/*
 * Turns a press of the joystick area into a flag on the player's Push and notes its time; release
 * clears only the local pressed state.
 */
#include "game/player/RegisterJoystickPress.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/Push.h"

namespace rk::game {

void RegisterJoystickPress::FlagPress() {
  // Looked up again when the reference is empty, so a press can reach a rocket that appeared after
  // Start.
  if (!player) player = FindWithTag("Player");
  if (Push* push = player ? player->Get<Push>() : nullptr) push->newJoystickPress = true;
}

void RegisterJoystickPress::Start() {
  player = FindWithTag("Player");
  // The flag is also raised once here, before any press.
  FlagPress();
}

void RegisterJoystickPress::AddJoystickPress() {
  joystickPressed = true;
  joystickPressedTime = static_cast<float>(game().time().time());
  FlagPress();
}

void RegisterJoystickPress::RemoveJoystickPress() {
  joystickPressed = false;
}

RK_REGISTER_COMPONENT(RegisterJoystickPress, [](TypeBuilder<RegisterJoystickPress>& t) {
  t.Operation("AddJoystickPress", &RegisterJoystickPress::AddJoystickPress);
  t.Operation("RemoveJoystickPress", &RegisterJoystickPress::RemoveJoystickPress);
});

}  // namespace rk::game
