#include "game/autopilot/AutopilotNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider.h"
#include "game/player/Planet.h"

namespace rk::game::AutopilotNavigation {

namespace {

float CrossZ(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// The radius of a planet's solid surface: its largest circle collider that is not a trigger
// (the gravity field's trigger is much wider than the ground).
float SurfaceRadius(SceneObject& planet) {
  float radius = 0.0f;
  auto consider = [&](SceneObject& o) {
    if (const CircleCollider* c = o.Get<CircleCollider>(); c != nullptr && !c->isTrigger) {
      const Vec3 s = o.transform().lossyScale();
      radius = std::max(radius, c->radius * std::max(std::fabs(s.x), std::fabs(s.y)));
    }
  };
  consider(planet);
  for (SceneObject* child : planet.Children()) consider(*child);
  return radius;
}

}  // namespace

Vec2 AroundPlanets(Scene& scene, Vec2 at, Vec2 wanted, float goalDistance) {
  const float speed = Length(wanted);
  if (speed < 0.01f) return wanted;
  const Vec2 dir = wanted * (1.0f / speed);
  const float reach = std::min(goalDistance, kLookAhead);
  SceneObject* nearest = nullptr;
  float nearestAlong = 1e9f, nearestRadius = 0.0f;
  scene.ForEachEnabled<Planet>([&](Planet& planet) {
    SceneObject& o = planet.object();
    const float r = SurfaceRadius(o);
    if (r <= 0.0f) return;
    const Vec3 c3 = o.transform().position();
    const Vec2 rel = Vec2{c3.x, c3.y} - at;
    const float clear = r + kPlanetClearance;
    const float along = Dot(rel, dir);
    // Behind the rocket (also when close: it is flying away from the ground), beyond the
    // goal, or off the line: not in the way.
    if (along <= 0.0f) return;
    const bool inside = Length(rel) < clear;
    if (!inside && (along - r > reach || std::fabs(CrossZ(dir, rel)) > clear)) return;
    if (along < nearestAlong) {
      nearestAlong = along;
      nearest = &o;
      nearestRadius = clear;
    }
  });
  if (nearest == nullptr) return wanted;
  const Vec3 c3 = nearest->transform().position();
  const Vec2 rel = Vec2{c3.x, c3.y} - at;
  const float dist = Length(rel);
  if (dist < 0.01f) return wanted;
  const Vec2 n = rel * (1.0f / dist);
  // The side the wanted direction already leans to; straight at the centre: the left.
  const float side = CrossZ(n, dir) < 0.0f ? -1.0f : 1.0f;
  if (dist <= nearestRadius) {
    // Too close: along the surface and outwards, harder the deeper in.
    const Vec2 tangent = Vec2{-n.y, n.x} * side;
    const float depth = (nearestRadius - dist) / nearestRadius;
    return Normalized(tangent - n * (0.5f + 3.0f * depth)) * speed;
  }
  // The tangent from the rocket to the circle of clearance on that side.
  const float degrees = std::asin(std::min(1.0f, nearestRadius / dist)) * 180.0f / kPi;
  return Rotate(n, degrees * side) * speed;
}

}  // namespace rk::game::AutopilotNavigation
