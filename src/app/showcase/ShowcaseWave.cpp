/*
 * Lays the points of the object's LineRenderer along a sine wave on each update and shifts its
 * phase with game time, so the wave seems to travel. The wave's settings are registered as named
 * fields.
 */
#include "ShowcaseWave.h"

#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/LineRenderer.h"

namespace rk::app {

void ShowcaseWave::Update() {
  LineRenderer* line = Get<LineRenderer>();
  // With a single point, points - 1 would be zero and f would become 0/0.
  if (!line || points < 2) return;
  line->SetPositionCount(points);
  const float t = static_cast<float>(game().time().time());
  for (int i = 0; i < points; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(points - 1);
    const float x = (f - 0.5f) * length;
    // A positive speed moves the crests towards +x; with the defaults they cover 30 * 2 / (2 pi *
    // 3), about 3.2 units, per unit of time.
    const float y = amplitude * std::sin(2.0f * kPi * (waves * f) - speed * t);
    line->SetPosition(i, {x, y, 0});
  }
}

}  // namespace rk::app

RK_REGISTER_COMPONENT(rk::app::ShowcaseWave, [](rk::TypeBuilder<rk::app::ShowcaseWave>& t) {
  t.Field("points", &rk::app::ShowcaseWave::points);
  t.Field("length", &rk::app::ShowcaseWave::length);
  t.Field("amplitude", &rk::app::ShowcaseWave::amplitude);
  t.Field("waves", &rk::app::ShowcaseWave::waves);
  t.Field("speed", &rk::app::ShowcaseWave::speed);
});
