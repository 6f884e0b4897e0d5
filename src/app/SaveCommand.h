// `rocket save show|write|new FILE`: inspect and edit save files (see game/state/SaveTool.h).
#pragma once

#include <string>
#include <vector>

namespace rk::app {

// `args` are the words after "save"; returns the process exit code.
int RunSaveCommand(const std::vector<std::string>& args);

}  // namespace rk::app
