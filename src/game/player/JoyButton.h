// A placeholder on joystick buttons of the scene data; it has no behaviour.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class JoyButton : public Component {};

}  // namespace rk::game
