// The settings file (settings.json beside the save file, or the file of --settings).
// Writing is crash-safe like the save's: a temporary file, flushed, renamed over the old one.
// A file that is not a JSON object is moved aside as <name>.bad (.bad.1, ... when earlier
// ones exist) and the defaults are used; each problem is logged.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "game/settings/UserSettings.h"

namespace rk::game {

class SettingsFile {
 public:
  static constexpr const char* kFileName = "settings.json";
  using LogFn = std::function<void(const std::string&)>;

  // The settings file in a save directory.
  static std::filesystem::path InDirectory(const std::filesystem::path& directory) {
    return directory / kFileName;
  }

  SettingsFile(std::filesystem::path path, LogFn log);

  const std::filesystem::path& path() const { return path_; }

  enum class LoadStatus { kMissing, kLoaded, kDamaged };
  struct LoadResult {
    LoadStatus status = LoadStatus::kMissing;
    UserSettings settings;  // defaults unless kLoaded
    std::string movedTo;    // kDamaged: where the file was put aside (empty if it could not be)
  };
  LoadResult Load() const;

  // False (logged; the old file is kept) when the file could not be written.
  bool Write(const UserSettings& settings) const;

 private:
  std::string MoveAside() const;

  std::filesystem::path path_;
  LogFn log_;
};

}  // namespace rk::game
