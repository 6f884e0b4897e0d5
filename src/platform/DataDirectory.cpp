/*
 * Picks the override folder or else SDL's preference folder and creates it if needed; an empty
 * result means failure, explained in error when supplied.
 */
#include "platform/DataDirectory.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace rk {

std::string DataDirectory::Resolve(const std::string& overrideDir, std::string* error) {
  std::string dir = overrideDir;
  if (dir.empty()) {
    // SDL_GetPrefPath works without SDL_Init and creates the folder itself.
    char* pref = SDL_GetPrefPath("rocket", "rocket");
    if (!pref) {
      if (error) *error = std::string("no preference folder: ") + SDL_GetError();
      return {};
    }
    dir = pref;
    SDL_free(pref);
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    if (error) *error = "cannot create data folder " + dir + ": " + ec.message();
    return {};
  }
  // The trailing slash lets callers append a file name directly: "data" becomes "data/".
  if (dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace rk
