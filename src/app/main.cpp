// The rocket executable: command line, then a headless run, a window, or a save tool.
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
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
  const rk::app::AppOptions& o = *parsed.options;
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
  return 1;
}
