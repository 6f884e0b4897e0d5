// On the joystick's touch area: its press and release (bound in the scene data) tell the
// rocket's Push that a new press happened, which starts tap steering.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::game {

class RegisterJoystickPress : public Component {
 public:
  bool joystickPressed = false;
  float joystickPressedTime = 0.0f;
  Ref<SceneObject> player;

  void Start() override;
  void AddJoystickPress();
  void RemoveJoystickPress();

 private:
  void FlagPress();
};

}  // namespace rk::game
