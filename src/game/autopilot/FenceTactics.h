// How the autopilot gets past burning fences: a fence that lies across its way is opened by
// shooting the nearer of its two pylons instead of flying through the sparks.
#pragma once

#include "engine/core/Math.h"

namespace rk {
class Scene;
class SceneObject;
}  // namespace rk

namespace rk::game {

class FenceTactics {
 public:
  // The pylon to shoot first on the way from `from` to `to`: the nearer pylon of the nearest
  // live fence that the path crosses, or null when the way is clear.
  static SceneObject* PylonInTheWay(Scene& scene, Vec2 from, Vec2 to);

  // Whether the segments p1-p2 and q1-q2 cross; at the crossing, `along` is the share of
  // p1-p2 travelled.
  static bool Crosses(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2, float* along = nullptr);
};

}  // namespace rk::game
