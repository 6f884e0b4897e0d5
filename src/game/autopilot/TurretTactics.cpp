/*
 * Bends the autopilot's stick sideways out of the line of fire of turrets that have the rocket in
 * range and near their barrel line. Each such turret adds a sideways push, and the sum is blended
 * with the stick the caller wanted. Nothing is kept between calls.
 */
#include "game/autopilot/TurretTactics.h"

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/ai/Turret.h"

namespace rk::game {

namespace {

constexpr float kSightCone = 20.0f;  // degrees either side of a turret's barrel
constexpr float kDodgeShare = 0.75f;

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

Vec2 TurretTactics::AvoidFiringLines(Scene& scene, const SceneObject& rocket,
                                     const SceneObject* target, Vec2 stick, bool firing) {
  if (firing) return stick;
  const Vec2 at = Flat(rocket.transform().position());
  std::vector<SceneObject*> turrets;
  scene.FindAllWithTag("Turret", turrets);
  Vec2 dodge{0.0f, 0.0f};
  for (SceneObject* o : turrets) {
    if (o == target) continue;
    const Turret* t = o->Get<Turret>();
    if (t == nullptr) continue;
    const Vec2 from = Flat(o->transform().position());
    const Vec2 line = at - from;
    const float d = Length(line);
    // At no distance there is no direction to dodge across.
    if (d < 0.01f || d > 1.2f * t->shootRange) continue;
    const Vec2 barrel = o->transform().Right();
    if (std::fabs(SignedAngle(barrel, line)) > kSightCone) continue;
    // Across the line, to the side the rocket is already on, harder the closer it is.
    Vec2 side{-line.y, line.x};
    side = Normalized(side);
    if (SignedAngle(barrel, line) < 0.0f) side = -side;
    // The push falls from 1.3 at the muzzle to 0.3 at the edge: with a range of 10 and a distance
    // of 6 it is 1 - 0.5 + 0.3 = 0.8.
    dodge += side * (1.0f - d / (1.2f * t->shootRange) + 0.3f);
  }
  if (Length(dodge) < 0.01f) return stick;
  const Vec2 blended = stick * (1.0f - kDodgeShare) + Normalized(dodge) * kDodgeShare;
  // A dodge returns a stick of length 0.9, however small the input was.
  return Length(blended) > 0.01f ? Normalized(blended) * 0.9f : stick;
}

int TurretTactics::ShotsOf(const SceneObject& object) {
  const Turret* t = object.Get<Turret>();
  return t != nullptr ? t->shotsFired : 0;
}

}  // namespace rk::game
