/*
 * Blends linearly between neighbouring colour keys, with white as the result when there are none.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

namespace rk {

Color Gradient::Evaluate(float t) const {
  if (colors.empty()) return Color{1, 1, 1, 1};
  const std::size_t n = colors.size();
  // Returning here also keeps n - 1 from being a zero divisor below.
  if (n == 1) return colors[0];
  auto timeOf = [&](std::size_t i) {
    // Three colours without matching times sit at 0, 0.5 and 1.
    return times.size() == n ? times[i] : static_cast<float>(i) / static_cast<float>(n - 1);
  };
  t = Clamp01(t);
  if (t <= timeOf(0)) return colors[0];
  for (std::size_t i = 1; i < n; ++i) {
    const float b = timeOf(i);
    if (t <= b) {
      const float a = timeOf(i - 1);
      const float f = b > a ? (t - a) / (b - a) : 1.0f;
      return Lerp(colors[i - 1], colors[i], f);
    }
  }
  return colors[n - 1];
}

}  // namespace rk
