// The rocket command line:
//   rocket                               play in a window, starting at "Main Menu"
//   rocket --level A01                   start in a level (any scene: --level sandbox)
//   rocket --headless [--level A01] --seconds 60 [--autopilot] --seed 7
//   rocket --screenshot out.png [--level A01] --frames 120
//   rocket save show FILE | save write FILE < state.json | save new FILE
//   rocket --data-dir DIR                where the save file lives
//   rocket --game-data DIR               where the game's data (scenes, templates...) lives
//   rocket --settings FILE               the settings file (default: settings.json beside the save)
//   rocket --headless --press NAME[@SECONDS] ...   press buttons by object name
//   rocket --ads on|fail|offline|none    simulated advertisements: working, failing to load,
//                                        no network, or none at all
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ScriptedPresses.h"

namespace rk::app {

struct AppOptions {
  enum class Mode { kWindow, kHeadless, kScreenshot, kSave };
  Mode mode = Mode::kWindow;
  std::optional<std::string> level;
  std::optional<double> seconds;
  std::optional<int64_t> frames;
  uint64_t seed = 1;
  bool seedGiven = false;
  bool autopilot = false;
  std::string dataDir;   // persistent data directory; empty = platform default
  std::string gameData;  // --game-data; after start-up the data folder found (GameDataLocation)
  std::string screenshot;
  std::string frameTimes;          // --frame-times FILE: one frame cost (ms) per line, headless
  bool frameCpuClock = false;      // --frame-clock cpu: frame costs in the thread's CPU time
  std::string renderer = "auto";   // --renderer software|gl|auto (window and screenshots)
  int width = 1280, height = 640;  // window or screenshot size in pixels (--size WxH)
  bool sizeGiven = false;          // else a window takes the size the settings remember
  std::string settingsFile;        // --settings; empty = settings.json in the save directory
  std::string saveCommand;         // show | write | new
  std::string saveFile;
  std::vector<rk::ScriptedPress> presses;  // --press NAME[@SECONDS], in order
  int quality = -1;                        // --quality N: pinned quality level 0..5; -1 adapts
  // --ads on|fail|offline|none: how the simulated advertising provider behaves; empty = on,
  // or none when the settings file switches simulated ads off.
  std::string ads;
};

struct ParseResult {
  std::optional<AppOptions> options;  // empty: print usage, exit 2
  std::string error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace rk::app
