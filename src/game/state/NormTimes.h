// The norm-time table: the norm completion time in seconds of the n-th level the player
// completes (by order of first completion). Since levels unlock in catalogue order, it is the
// norm-time column of the level table, data/levels.json.
#pragma once

#include <string>
#include <vector>

namespace rk::game {

// The data file under the data directory.
inline constexpr const char* kNormTimesFile = "levels.json";

// Reads the norm times of the level table. Raises std::runtime_error naming the file, the
// JSON pointer and what was expected.
std::vector<float> LoadNormTimes(const std::string& path);

}  // namespace rk::game
