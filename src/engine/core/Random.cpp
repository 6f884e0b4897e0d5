#include "engine/core/Random.h"

#include <cmath>

namespace rk {

float Random::Range(float a, float b) {
  if (b < a) std::swap(a, b);
  // Drawn on a closed grid so that both ends can come out.
  constexpr uint64_t kSteps = (uint64_t{1} << 24);
  uint64_t k = std::uniform_int_distribution<uint64_t>(0, kSteps)(engine_);
  float t = static_cast<float>(k) / static_cast<float>(kSteps);
  float r = a + (b - a) * t;
  return r > b ? b : r;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

float Random::Value() {
  return Range(0.0f, 1.0f);
}

float Random::Angle() {
  float r = Range(0.0f, 360.0f);
  return r >= 360.0f ? 0.0f : r;
}

Vec2 Random::InsideUnitCircle() {
  // Rejection sampling: uniform over the disc.
  for (;;) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (LengthSquared(p) <= 1.0f) return p;
  }
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (LengthSquared(p) <= 1.0f) return p;
  }
}

}  // namespace rk
