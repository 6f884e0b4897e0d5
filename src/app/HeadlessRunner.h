// Runs the game without a window on a virtual clock (frames of 1/60 s) and prints a JSON
// summary of the run on stdout.
#pragma once

#include <string>

#include "CommandLine.h"

namespace rk::app {

// The scene to start in: --level, else "Main Menu" when its file exists, else "sandbox".
std::string StartScene(const AppOptions& o, const std::string& dataDir);

// Returns the process exit code.
int RunHeadless(const AppOptions& o);

}  // namespace rk::app
