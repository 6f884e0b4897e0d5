// The state of a new game, as the save record holds it.
#pragma once

#include "game/state/Save.h"

namespace rk::game {

Save NewGameSave();

}  // namespace rk::game
