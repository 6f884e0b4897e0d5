// How the autopilot fights ammonites: it shoots them from just outside their attack range,
// and when one within range starts its charge glow it backs out of that range before the beam
// comes (if it can make it in the time left; otherwise it keeps fighting and takes the hit).
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace rk {
class Scene;
class SceneObject;
}  // namespace rk

namespace rk::game {

class AmmoniteTactics {
 public:
  // The distance to hold from `target` when it is an ammonite whose range the rocket's guns
  // outreach (`reach`: the rocket's firing range), else nothing. An ammonite that reaches
  // farther (the elder) is fought at the usual distance, backing out at each glow.
  static std::optional<float> StandOff(const SceneObject& target, float reach);
  // The stick direction (unit) that leaves the range of the ammonites charging at the rocket,
  // or nothing when none is or no escape is possible in time.
  static std::optional<Vec2> Escape(Scene& scene, Vec2 at, double now);

  static constexpr float kOutside = 1.5f;      // held beyond the attack range
  static constexpr float kEscapeSpeed = 9.0f;  // what the rocket makes good when backing off
};

}  // namespace rk::game
