// The save-file tool behind `rocket save ...`:
//   show FILE               print the file as JSON (the 42 members in record order)
//   write FILE < state.json write the file from such JSON (crash-safe replacement)
//   new FILE                write the new-game state
// Exit codes: 0 done, 1 the file could not be read or written, 2 bad arguments or bad data
// (a damaged save, malformed JSON, a missing or mistyped member); nothing is written then.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rk::game {

// `args` are the words after "save".
int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace rk::game
