// How the autopilot keeps out of hazards (objects tagged "Hazard": toxic clouds, hellwind
// bursts): near one it bends its stick away from the hazard's middle, harder the deeper it
// is, so it fights from the edge and shoots into a cloud instead of flying through it.
#pragma once

#include "engine/core/Math.h"

namespace rk {
class Scene;
class SceneObject;
}  // namespace rk

namespace rk::game {

class HazardTactics {
 public:
  // The stick, bent away from every hazard the rocket is in or about to enter.
  static Vec2 AvoidHazards(Scene& scene, const SceneObject& rocket, Vec2 stick);

  // The radius of a hazard's reach: the widest of its emitters' areas plus their particles.
  static float ReachOf(const SceneObject& hazard);

  static constexpr float kMargin = 2.5f;  // how far outside the reach it starts to turn
};

}  // namespace rk::game
