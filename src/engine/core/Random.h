// The run's seeded random generator. Range(float a, float b) may return both ends;
// Range(int a, int b) returns a..b-1 (a when b <= a).
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace rk {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  float Range(float a, float b);
  int Range(int a, int b);
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform points inside the unit circle / unit sphere.
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  // Uniform angle in [0, 360).
  float Angle();

 private:
  std::mt19937_64 engine_;
};

}  // namespace rk
