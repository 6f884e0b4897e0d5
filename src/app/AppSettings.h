// The settings file of a run: the --settings file, else settings.json in the save directory,
// else none (defaults, never written). Loaded before the window opens so that its size,
// fullscreen and vsync apply from the first frame.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "game/settings/UserSettings.h"

namespace rk {
class Game;
}

namespace rk::app {

struct LoadedSettings {
  std::filesystem::path file;
  game::UserSettings values;
  std::vector<std::string> log;  // lines for the game's log once it exists
};

LoadedSettings LoadAppSettings(const AppOptions& o, const std::string& saveDir);
// Installs the settings as the game's service and writes the loading's log lines.
void InstallAppSettings(Game& game, LoadedSettings loaded);

}  // namespace rk::app
