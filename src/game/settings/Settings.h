// The player's settings of one run (a service of the Game): the values of the settings file
// and where that file is. The app installs it from the file it loaded before opening the
// window; otherwise the first use loads the settings file of the save directory (none without
// a save directory: defaults, never written).
#pragma once

#include <filesystem>

#include "game/settings/UserSettings.h"

namespace rk {
class Game;
}

namespace rk::game {

class Settings {
 public:
  Settings(std::filesystem::path file, UserSettings values)
      : file_(std::move(file)), values_(values), written_(values) {}

  static Settings& Of(Game& game);
  // Replaces any earlier settings of the game and applies them.
  static Settings& Install(Game& game, std::filesystem::path file, UserSettings values);

  UserSettings& values() { return values_; }
  const UserSettings& values() const { return values_; }
  const std::filesystem::path& file() const { return file_; }

  // Writes the file when the values changed since they were loaded or last written.
  bool SaveIfChanged(Game& game);
  // Sends what takes effect through the engine (volumes, stick shaping) to it.
  void Apply(Game& game) const;

 private:
  std::filesystem::path file_;  // empty: not saved
  UserSettings values_;
  UserSettings written_;
};

}  // namespace rk::game
