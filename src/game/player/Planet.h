// Marks a planet object; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class Planet : public Component {};

}  // namespace rk::game
