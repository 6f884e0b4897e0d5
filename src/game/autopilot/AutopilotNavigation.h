// How the autopilot gets from one place to another: around planets rather than into them,
// and out of a spot where it has made no progress for a long time.
#pragma once

#include "engine/core/Math.h"

namespace rk {
class Scene;
}

namespace rk::game {

namespace AutopilotNavigation {

// Clearance kept from a planet's surface, in world units.
inline constexpr float kPlanetClearance = 2.5f;
// How far ahead a path is checked for planets.
inline constexpr float kLookAhead = 30.0f;

// `wanted` (a velocity) turned so that its path from `at` passes beside the first planet
// surface it would run into before `goalDistance`: along the tangent on the side it already
// leans to, and straight out when the rocket is closer to the surface than the clearance.
Vec2 AroundPlanets(Scene& scene, Vec2 at, Vec2 wanted, float goalDistance);

}  // namespace AutopilotNavigation

}  // namespace rk::game
