// The state dump written to the debug log when loading or saving with debug output on, and by
// `GameStatus.OutputDebug`: a rule of 34 "-", the title, one "name = value" line per value, and
// a closing rule.
#pragma once

#include <string>
#include <vector>

#include "game/state/Save.h"

namespace rk::game {

std::vector<std::string> StateDumpLines(const Save& save, const std::string& title);

}  // namespace rk::game
