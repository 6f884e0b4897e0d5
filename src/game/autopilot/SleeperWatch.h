// The units asleep under a wake-up object, for the autopilot to fly towards when nothing is
// awake to fight. A sleeper's components are inactive, so no component list of the scene
// holds it: the list is gathered by one pass over the scene every half second and read, from
// wherever the rocket is, in between (a sleeper does not move until it wakes).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rk {
class Scene;
class SceneObject;
}  // namespace rk

namespace rk::game {

class SleeperWatch {
 public:
  // The nearest unit still asleep, or null; `now` is the game time.
  SceneObject* Nearest(Scene& scene, Vec2 from, double now);

 private:
  static constexpr double kRefreshSeconds = 0.5;
  std::vector<Ref<SceneObject>> sleepers_;
  double refreshedAt_ = -1e9;
};

}  // namespace rk::game
