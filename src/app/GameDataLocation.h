// Where the game's data folder (layers, quality levels, sprites, templates, scenes) is found:
//   1. `--game-data DIR` when given (modders, tests on a damaged copy);
//   2. beside the executable, as installed: <bin>/../share/rocket;
//   3. the install prefix the build was configured with (<prefix>/share/rocket);
//   4. the source tree's data folder, for developers running from a build tree.
// A folder counts when it holds layers.json and a scenes folder. A build tree's executable
// prefers its own source tree over an older install in the prefix.
#pragma once

#include <string>
#include <vector>

namespace rk::app {

struct GameDataSearch {
  std::string requested;      // --game-data, empty when not given
  std::string executableDir;  // folder of the running executable
  std::string installDir;     // <prefix>/share/rocket
  std::string sourceDir;      // <source>/data
  std::string buildDir;       // the build tree the executable was built in
};

// The search of this executable (paths compiled in, the executable from /proc/self/exe).
GameDataSearch ThisExecutablesSearch(const std::string& requested);

// The data folder, or empty with the folders looked at in `error`.
std::string FindGameData(const GameDataSearch& search, std::string* error);

// Reads the data files the game needs before any scene (layers, norm times, sprites): bad
// content raises an exception naming the file and JSON path, for a clear exit instead of a
// game that runs on defaults.
void CheckGameData(const std::string& dataDir);

}  // namespace rk::app
