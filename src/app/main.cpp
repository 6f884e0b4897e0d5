// The rocket executable: command line, then a headless run, a window, or a save tool.
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "HeadlessRunner.h"
#include "SaveCommand.h"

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
    case rk::app::AppOptions::Mode::kScreenshot:
      std::cerr << "rocket: screenshots need the renderer, which is not part of this build yet\n";
      return 1;
    case rk::app::AppOptions::Mode::kWindow:
      std::cerr << "rocket: the window is not part of this build yet; use --headless\n";
      return 1;
  }
  return 1;
}
