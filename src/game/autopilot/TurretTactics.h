// How the autopilot fights turrets and stations: while it closes in on its target it slips
// sideways out of the firing line of any other turret that has it in its sights. (Going for a
// turret's base first was tried and lost more runs: the base sits between its turrets.)
#pragma once

#include "engine/core/Math.h"

namespace rk {
class Scene;
class SceneObject;
}  // namespace rk

namespace rk::game {

class TurretTactics {
 public:
  // The stick, bent sideways away from the firing lines of turrets (other than `target`)
  // that point at the rocket. A rocket that is firing keeps its stick.
  static Vec2 AvoidFiringLines(Scene& scene, const SceneObject& rocket, const SceneObject* target,
                               Vec2 stick, bool firing);

  // Bullets fired by the turret on `object` (0 when it is no turret), for the run summary.
  static int ShotsOf(const SceneObject& object);
};

}  // namespace rk::game
