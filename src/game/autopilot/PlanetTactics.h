// How the autopilot flies among planets: it goes round a planet that stands between it and its
// goal (through a waypoint beside the planet on the shorter side) instead of pressing into the
// surface, and close to a surface it bends its stick outwards against the pull.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace rk {
class Scene;
}

namespace rk::game {

struct PlanetDisc {
  Vec2 centre;
  float radius = 0.0f;  // of the solid surface
};

class PlanetTactics {
 public:
  // The solid discs of the scene's planets.
  static std::vector<PlanetDisc> Discs(Scene& scene);
  // A waypoint round the first planet whose surface (plus a margin) lies across the straight
  // way from `from` to `to`, or nothing when the way is clear. A goal on the planet's surface
  // (an ammonite, a planet turret) counts as clear once the rocket is on its side.
  static std::optional<Vec2> Detour(const std::vector<PlanetDisc>& discs, Vec2 from, Vec2 to);
  // The stick bent away from a surface the rocket is close to, harder the closer and the
  // faster it falls towards it.
  static Vec2 KeepClear(const std::vector<PlanetDisc>& discs, Vec2 at, Vec2 velocity, Vec2 stick);

  static constexpr float kMargin = 2.0f;       // clearance kept from a surface
  static constexpr float kNearSurface = 3.0f;  // KeepClear acts inside this height
};

}  // namespace rk::game
