/*
 * Keeps one set of user settings per game as a service, created on first use or by an explicit
 * install. Both ways end in Install, which hands the values to the engine at once. Callers then
 * edit the values in place, call Apply to make volumes and stick shaping take effect, and call
 * SaveIfChanged to store them.
 */
#include "game/settings/Settings.h"

#include <memory>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "game/settings/SettingsFile.h"
#include "game/settings/SoundLevels.h"

namespace rk::game {
namespace {

SettingsFile FileOf(Game& game, const std::filesystem::path& path) {
  return SettingsFile(path, [&game](const std::string& line) { game.log().Line(line); });
}

}  // namespace

Settings& Settings::Of(Game& game) {
  if (Settings* s = game.Service<Settings>()) return *s;
  std::filesystem::path file;
  UserSettings values;
  if (!game.options().saveDir.empty()) {
    file = SettingsFile::InDirectory(game.options().saveDir);
    values = FileOf(game, file).Load().settings;
  }
  return Install(game, file, values);
}

Settings& Settings::Install(Game& game, std::filesystem::path file, UserSettings values) {
  Settings& s = game.AddService(std::make_unique<Settings>(std::move(file), values));
  s.Apply(game);
  return s;
}

bool Settings::SaveIfChanged(Game& game) {
  // The written copy starts equal to the loaded values, so values corrected while loading are not
  // written back until something else changes.
  if (values_ == written_ || file_.empty()) return false;
  if (!FileOf(game, file_).Write(values_)) return false;
  // Updated only after a successful write, so a failed one is tried again at the next call.
  written_ = values_;
  return true;
}

void Settings::Apply(Game& game) const {
  ApplyVolumes(game, values_);
  game.input().SetStickShaping({static_cast<float>(values_.stickDeadZone) / 100.0f,
                                static_cast<float>(values_.stickSensitivity) / 100.0f});
}

}  // namespace rk::game
