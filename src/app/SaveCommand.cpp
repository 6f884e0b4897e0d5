/*
 * Passes the words on to the save tool, wired to the process's standard streams.
 */
#include "app/SaveCommand.h"

#include <iostream>

#include "game/state/SaveTool.h"

namespace rk::app {

int RunSaveCommand(const std::vector<std::string>& args) {
  return game::RunSaveTool(args, std::cin, std::cout, std::cerr);
}

}  // namespace rk::app
