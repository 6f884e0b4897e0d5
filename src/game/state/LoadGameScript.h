// A marker component with no behaviour.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class LoadGameScript : public rk::Component {};

}  // namespace rk::game
