/*
 * Derives the directory from environment variables, without creating or checking it.
 */
#include "game/state/SaveDirectory.h"

#include <cstdlib>

namespace rk::game {

std::string DefaultSaveDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is passed over in favour of HOME.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/rocket";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/rocket";
  return "rocket-data";
}

}  // namespace rk::game
