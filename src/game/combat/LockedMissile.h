// A marker component with no behaviour: templates may carry it to name a missile that was
// meant to lock on; nothing reads it.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class LockedMissile : public Component {};

}  // namespace rk::game
