// The norm-time table: the norm completion time in seconds of the n-th level the player
// completes (by order of first completion), read from data/norm_times.json.
#pragma once

#include <string>
#include <vector>

namespace rk::game {

// The data file under the data directory.
inline constexpr const char* kNormTimesFile = "norm_times.json";

// Reads {"normTimes": [seconds, ...]}. Raises std::runtime_error naming the file, the JSON
// pointer and what was expected.
std::vector<float> LoadNormTimes(const std::string& path);

}  // namespace rk::game
