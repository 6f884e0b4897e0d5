/*
 * Keeps a list of inactive objects that a WakeUpObject can wake, and picks the nearest. The full
 * scene scan runs only at intervals; between scans each call measures the listed sleepers afresh,
 * so a new sleeper shows up at the next scan.
 */
#include "game/autopilot/SleeperWatch.h"

#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/ai/WakeUpObject.h"

namespace rk::game {

SceneObject* SleeperWatch::Nearest(Scene& scene, Vec2 from, double now) {
  // The second test catches a clock that has gone back: from 120 to 3, the difference of -117
  // would block rescans.
  if (now - refreshedAt_ >= kRefreshSeconds || now < refreshedAt_) {
    refreshedAt_ = now;
    sleepers_.clear();
    scene.ForEachObject([&](SceneObject& o) {
      // The wake-up object sleeps inside its sleeper, so it is inactive too.
      const WakeUpObject* wake = o.Get<WakeUpObject>();
      SceneObject* sleeper = wake != nullptr ? wake->objectToWakeUp.get() : nullptr;
      if (sleeper != nullptr && !sleeper->ActiveSelf()) sleepers_.push_back(sleeper->ref());
    });
  }
  SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Ref<SceneObject>& ref : sleepers_) {
    SceneObject* sleeper = ref.get();
    if (sleeper == nullptr || sleeper->ActiveSelf()) continue;  // gone, or woken since
    const Vec3 p = sleeper->transform().position();
    const float d = Distance(Vec2{p.x, p.y}, from);
    if (d < bestDistance) {
      bestDistance = d;
      best = sleeper;
    }
  }
  return best;
}

}  // namespace rk::game
