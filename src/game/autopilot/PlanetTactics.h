// How the autopilot fights near planets: a target within firing range but behind a planet (an
// ammonite on the far side, a snake beyond it) is reached through a waypoint beside the planet
// on the shorter side, instead of pressing into the surface. (Farther out, the navigation's
// path goes round planets.)
#pragma once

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
  // Whether a planet's surface (plus a margin) lies across the straight way from `from` to
  // `to`; if so, `waypoint` becomes a point round the first such planet. A goal on the
  // planet's surface (an ammonite, a planet turret) counts as clear once the rocket is on
  // its side.
  static bool Detour(const std::vector<PlanetDisc>& discs, Vec2 from, Vec2 to, Vec2& waypoint);
  static constexpr float kMargin = 2.0f;  // clearance kept from a surface
};

}  // namespace rk::game
