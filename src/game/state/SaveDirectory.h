// Where the game keeps its save file when no directory is given on the command line:
// $XDG_DATA_HOME/rocket, else $HOME/.local/share/rocket, else ./rocket-data.
#pragma once

#include <string>

namespace rk::game {

std::string DefaultSaveDirectory();

}  // namespace rk::game
