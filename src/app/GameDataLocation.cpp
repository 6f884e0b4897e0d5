/*
 * Finds the data folder and checks its contents before the game uses it. ThisExecutablesSearch
 * gathers the possible places, FindGameData takes the first that qualifies, and CheckGameData then
 * loads files from it.
 */
#include "GameDataLocation.h"

#include <filesystem>
#include <system_error>

#include "engine/physics/LayerMatrix.h"
#include "engine/render/SpriteLibrary.h"
#include "game/state/NormTimes.h"

namespace rk::app {
namespace {

namespace fs = std::filesystem;

// The error_code overloads turn a missing or unreadable path into false instead of an exception.
bool HoldsGameData(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "layers.json", ec) && fs::is_directory(dir / "scenes", ec);
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

GameDataSearch ThisExecutablesSearch(const std::string& requested) {
  GameDataSearch s;
  s.requested = requested;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, executableDir stays empty: the folder beside the executable is not
  // tried and the build tree test is false.
  if (!ec) s.executableDir = exe.parent_path().string();
#ifdef ROCKET_INSTALL_DATA_DIR
  s.installDir = ROCKET_INSTALL_DATA_DIR;
#endif
  s.sourceDir = ROCKET_DATA_DIR;
#ifdef ROCKET_BUILD_DIR
  s.buildDir = ROCKET_BUILD_DIR;
#endif
  return s;
}

std::string FindGameData(const GameDataSearch& s, std::string* error) {
  std::vector<std::string> candidates;
  if (!s.requested.empty()) {
    candidates.push_back(s.requested);  // asked for: nothing else is tried
  } else {
    if (!s.executableDir.empty()) {
      candidates.push_back((fs::path(s.executableDir) / ".." / "share" / "rocket").string());
    }
    // True only when the executable lies directly in the build folder, not in a subfolder of it.
    // The source data then comes before the install folder, otherwise after it.
    const bool inBuildTree = SameFolder(s.executableDir, s.buildDir);
    if (inBuildTree) candidates.push_back(s.sourceDir);
    candidates.push_back(s.installDir);
    if (!inBuildTree) candidates.push_back(s.sourceDir);
  }
  std::string looked;
  for (const std::string& c : candidates) {
    // Places that were not configured are empty strings, skipped here and left out of the error
    // text.
    if (c.empty()) continue;
    if (HoldsGameData(c)) return fs::weakly_canonical(c).string();
    looked += (looked.empty() ? "" : ", ") + c;
  }
  if (error != nullptr) {
    *error = "no game data (layers.json and scenes/) found in " + looked;
  }
  return {};
}

// Everything loaded is dropped again; only the exceptions matter, and the first one ends the
// check.
void CheckGameData(const std::string& dataDir) {
  LayerMatrix::LoadFile(dataDir + "/layers.json");
  game::LoadNormTimes(dataDir + "/" + game::kNormTimesFile);
  SpriteLibrary sprites;
  sprites.LoadFolder(dataDir + "/sprites");
}

}  // namespace rk::app
