/*
 * Finds planets that block a straight flight and offers one waypoint beside the first of them.
 * Discs reduces each planet to a centre and a radius, and Detour works on that list alone, so the
 * discs must be in the same world units as the two points. Detour keeps no state and leaves the
 * waypoint untouched when it returns false.
 */
#include "game/autopilot/PlanetTactics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider.h"
#include "game/player/Planet.h"

namespace rk::game {

namespace {

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

Vec2 Rotated(Vec2 v, float degrees) {
  const float a = degrees * kPi / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

std::vector<PlanetDisc> PlanetTactics::Discs(Scene& scene) {
  std::vector<PlanetDisc> discs;
  scene.ForEachEnabled<Planet>([&](Planet& planet) {
    SceneObject& o = planet.object();
    SceneObject* surface = o.FindChild("Surface");
    // A planet without a "Surface" child, or without a circle collider on it, is left out and so
    // never causes a detour.
    if (surface == nullptr) return;
    const CircleCollider* collider = surface->Get<CircleCollider>();
    if (collider == nullptr) return;
    const Vec3 scale = surface->transform().lossyScale();
    discs.push_back({Flat(surface->transform().position()),
                     collider->radius * std::max(std::fabs(scale.x), std::fabs(scale.y))});
  });
  return discs;
}

bool PlanetTactics::Detour(const std::vector<PlanetDisc>& discs, Vec2 from, Vec2 to,
                           Vec2& waypoint) {
  const Vec2 way = to - from;
  const float length = Length(way);
  if (length < 0.01f) return false;
  const Vec2 dir = way / length;
  bool found = false;
  // Starting at the full length rules out planets whose centre lies level with the goal or beyond
  // it.
  float nearest = length;
  for (const PlanetDisc& p : discs) {
    const float clear = p.radius + kMargin;
    // A goal standing on this planet: reachable once the rocket is above its side.
    const bool goalOnIt = Distance(to, p.centre) < p.radius + 1.5f;
    const Vec2 rel = p.centre - from;
    const float along = Dot(rel, dir);
    const float end = goalOnIt ? length - (p.radius + 1.5f) : length;
    if (along <= 0.0f || along >= end + clear) continue;
    const Vec2 closest = from + dir * std::clamp(along, 0.0f, length);
    if (Distance(closest, p.centre) >= clear) continue;
    // 0.35 is the cosine of about 70 degrees: within that angle of the goal, seen from the centre,
    // the rocket may fly straight in.
    if (goalOnIt && Dot(Normalized(from - p.centre), Normalized(to - p.centre)) > 0.35f) continue;
    if (along >= nearest) continue;
    nearest = along;
    // Round the planet on the side of the shorter arc: step 50 degrees from the rocket's
    // bearing towards the goal's, at least the clearance out.
    const Vec2 fromDir = Length(from - p.centre) > 0.01f ? Normalized(from - p.centre) : -dir;
    const Vec2 toDir = Length(to - p.centre) > 0.01f ? Normalized(to - p.centre) : dir;
    const float turn = SignedAngle(fromDir, toDir) >= 0.0f ? 50.0f : -50.0f;
    // For a radius of 5, clear is 7 and the waypoint lies at least 8.5 out. From there, the
    // straight line of a 50 degree step dips to about 7.7, still outside 7.
    const float radius = std::max(Distance(from, p.centre), clear + 1.5f);
    waypoint = p.centre + Rotated(fromDir, turn) * radius;
    found = true;
  }
  return found;
}

}  // namespace rk::game
