#pragma once
// Evenly spaced key lists evaluated with linear interpolation at t in 0..1: used for size
// and colour over a particle's lifetime and for colour gradients. An empty list is 1.
#include <algorithm>
#include <vector>

#include "engine/core/Math.h"

namespace rk {

class Curve {
 public:
  static float Evaluate(const std::vector<float>& keys, float t) {
    if (keys.empty()) return 1.0f;
    float i0;
    float f;
    Locate(keys.size(), t, &i0, &f);
    const auto i = static_cast<std::size_t>(i0);
    const std::size_t j = std::min(i + 1, keys.size() - 1);
    return keys[i] + (keys[j] - keys[i]) * f;
  }

  static Color Evaluate(const std::vector<Color>& keys, float t) {
    if (keys.empty()) return Color{1, 1, 1, 1};
    float i0;
    float f;
    Locate(keys.size(), t, &i0, &f);
    const auto i = static_cast<std::size_t>(i0);
    const std::size_t j = std::min(i + 1, keys.size() - 1);
    const Color a = keys[i], b = keys[j];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
            a.a + (b.a - a.a) * f};
  }

 private:
  static void Locate(std::size_t n, float t, float* index, float* frac) {
    if (n < 2 || !(t > 0.0f)) {
      *index = 0;
      *frac = 0;
      return;
    }
    const float x = std::min(t, 1.0f) * static_cast<float>(n - 1);
    *index = std::min(static_cast<float>(n - 2), static_cast<float>(static_cast<int>(x)));
    *frac = x - *index;
  }
};

}  // namespace rk
