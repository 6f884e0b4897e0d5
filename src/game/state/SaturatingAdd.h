// Addition for the game state's counters (credits, play time, attempts): at the limits of a
// 32-bit integer the sum stays at the limit instead of wrapping around.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rk::game {

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace rk::game
