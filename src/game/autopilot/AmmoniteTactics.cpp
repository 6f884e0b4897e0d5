/*
 * Computes the holding distance and the retreat direction from each ammonite's current range and
 * charge, keeping no state between calls.
 */
#include "game/autopilot/AmmoniteTactics.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/creatures/Ammonite.h"

namespace rk::game {

std::optional<float> AmmoniteTactics::StandOff(const SceneObject& target, float reach) {
  const Ammonite* a = target.Get<Ammonite>();
  // At a reach of 16, attack ranges up to 13.5 qualify, giving a stand-off of at most 15.
  if (a == nullptr || a->attackRange + kOutside > reach - 1.0f) return std::nullopt;
  return a->attackRange + kOutside;
}

std::optional<Vec2> AmmoniteTactics::Escape(Scene& scene, Vec2 at, double now) {
  Vec2 away{0.0f, 0.0f};
  scene.ForEachEnabled<Ammonite>([&](Ammonite& a) {
    if (!a.Charging(now)) return;
    const Vec3 p = a.transform().position();
    const Vec2 out = at - Vec2{p.x, p.y};
    const float d = Length(out);
    const float edge = a.attackRange + 0.5f;
    if (d >= edge || d < 0.01f) return;
    const float left = Ammonite::kChargeTime - static_cast<float>(now - a.chargeStartedAt);
    // Being 4.5 units inside the edge takes 0.5 seconds at speed 9.
    if ((edge - d) / kEscapeSpeed > left) return;  // too late: better to keep shooting
    away += out / d;
  });
  // Pushes from ammonites on opposite sides can cancel out, leaving no direction to normalize.
  if (Length(away) < 0.01f) return std::nullopt;
  return Normalized(away);
}

}  // namespace rk::game
