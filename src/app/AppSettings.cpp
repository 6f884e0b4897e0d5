/*
 * Carries the settings from disk into the game in two steps, because they are needed before a Game
 * exists. LoadAppSettings collects values and log lines in a LoadedSettings, which
 * InstallAppSettings later consumes.
 */
#include "AppSettings.h"

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "game/settings/Settings.h"
#include "game/settings/SettingsFile.h"

namespace rk::app {

LoadedSettings LoadAppSettings(const AppOptions& o, const std::string& saveDir) {
  LoadedSettings loaded;
  if (!o.settingsFile.empty()) {
    loaded.file = o.settingsFile;
  } else if (!saveDir.empty()) {
    loaded.file = game::SettingsFile::InDirectory(saveDir);
  }
  // With neither a settings file nor a save directory, the path stays empty and the values keep
  // their defaults.
  if (!loaded.file.empty()) {
    game::SettingsFile file(loaded.file,
                            [&loaded](const std::string& line) { loaded.log.push_back(line); });
    loaded.values = file.Load().settings;
  }
  return loaded;
}

void InstallAppSettings(Game& game, LoadedSettings loaded) {
  // The lines held back during loading are written before the file and values are moved into the
  // service.
  for (const std::string& line : loaded.log) game.log().Line(line);
  game::Settings::Install(game, std::move(loaded.file), std::move(loaded.values));
}

}  // namespace rk::app
