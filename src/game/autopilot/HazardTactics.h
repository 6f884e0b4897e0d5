// How the autopilot keeps out of hazards (objects tagged "Hazard": toxic clouds, hellwind
// bursts, and the vents beside fire cores, whose burst it keeps clear of while the core
// lives): near one it bends its stick away from the hazard's middle, harder the deeper it is,
// so it fights from the edge and shoots into a cloud or at a core from outside its reach.
#pragma once

#include "engine/core/Math.h"

namespace rk {
class Scene;
class SceneObject;
}  // namespace rk

namespace rk::game {

class HazardTactics {
 public:
  // The stick, bent away from every hazard the rocket is in or about to enter. `facing` is
  // where the nose should stay (the aim at a target), or zero when there is none.
  static Vec2 AvoidHazards(Scene& scene, const SceneObject& rocket, Vec2 stick,
                           Vec2 facing = {0.0f, 0.0f});

  // The radius of a hazard's reach: the widest of its emitters' areas plus their particles.
  static float ReachOf(const SceneObject& hazard);

  static constexpr float kMargin = 2.5f;        // how far outside the reach it starts to turn
  static constexpr float kLongestBurst = 6.0f;  // keeps a core within the gun's range
};

}  // namespace rk::game
