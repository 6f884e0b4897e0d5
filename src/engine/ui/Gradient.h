#pragma once
// A colour gradient field: colour keys at times 0..1, evaluated with linear blending (a
// health bar's fill colour). In data: {"colors": ["#FF0000", "#FFFF00", "#00FF00"],
// "times": [0, 0.5, 1]}; without times the keys are evenly spaced.
#include <vector>

#include "engine/core/FieldCodec.h"

namespace rk {

struct Gradient {
  std::vector<Color> colors;
  std::vector<float> times;

  Color Evaluate(float t) const;

  static void Fields(RecordBuilder<Gradient>& r) {
    r.Field("colors", &Gradient::colors);
    r.Field("times", &Gradient::times);
  }
};

}  // namespace rk
