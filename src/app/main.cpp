// The rocket executable: command line, then a headless run, a window, or a save tool.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameDataLocation.h"
#include "HeadlessRunner.h"
#include "SaveCommand.h"
#include "WindowRunner.h"  // presentation: window and screenshot modes

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rk::app::ParseResult parsed = rk::app::ParseCommandLine(args);
  if (!parsed.options) {
    std::cerr << "rocket: " << parsed.error << "\n" << rk::app::Usage();
    return 2;
  }
  rk::app::AppOptions& o = *parsed.options;
  // Bad data (a damaged data file, a value out of its range) is reported with its file and
  // JSON path and ends the run with exit code 1, never with an abort.
  try {
    if (o.mode != rk::app::AppOptions::Mode::kSave) {
      std::string error;
      o.gameData = rk::app::FindGameData(rk::app::ThisExecutablesSearch(o.gameData), &error);
      if (o.gameData.empty()) {
        std::cerr << "rocket: " << error << "\n";
        return 1;
      }
      rk::app::CheckGameData(o.gameData);
    }
    switch (o.mode) {
      case rk::app::AppOptions::Mode::kHeadless:
        return rk::app::RunHeadless(o);
      case rk::app::AppOptions::Mode::kSave:
        return rk::app::RunSaveCommand({o.saveCommand, o.saveFile});
      // Presentation hook: the window and screenshot modes live in WindowRunner.
      case rk::app::AppOptions::Mode::kScreenshot:
        return rk::app::RunScreenshot(o);
      case rk::app::AppOptions::Mode::kWindow:
        return rk::app::RunWindow(o);
    }
  } catch (const std::exception& e) {
    std::cerr << "rocket: " << e.what() << "\n";
    return 1;
  }
  return 1;
}
