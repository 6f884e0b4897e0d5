#pragma once
// Where persistent files (the save file) live: the `--data-dir` folder when given,
// otherwise SDL's per-user preference folder.
#include <string>

namespace rk {

class DataDirectory {
 public:
  // Creates the folder if needed; returns it with a trailing '/', or empty on failure
  // (with `error` set).
  static std::string Resolve(const std::string& overrideDir, std::string* error = nullptr);
};

}  // namespace rk
