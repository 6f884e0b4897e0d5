#include "game/autopilot/HazardTactics.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"

namespace rk::game {

namespace {

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

float HazardTactics::ReachOf(const SceneObject& hazard) {
  float reach = 0.0f;
  auto consider = [&](const ParticleSystem& ps) {
    const float scale = std::max(std::abs(ps.object().transform().lossyScale().x), 0.01f);
    reach = std::max(reach, (ps.shapeRadius + 0.5f * ps.startSize.y) * scale);
  };
  if (const auto* ps = hazard.Get<ParticleSystem>()) consider(*ps);
  for (const ParticleSystem* ps : hazard.FindAllInChildren<ParticleSystem>()) consider(*ps);
  return reach;
}

Vec2 HazardTactics::AvoidHazards(Scene& scene, const SceneObject& rocket, Vec2 stick) {
  std::vector<SceneObject*> hazards;
  scene.FindAllWithTag("Hazard", hazards);
  if (hazards.empty()) return stick;
  const Vec2 at = Flat(rocket.transform().position());
  Vec2 away{0.0f, 0.0f};
  for (SceneObject* h : hazards) {
    const Vec2 from = Flat(h->transform().position());
    const float reach = ReachOf(*h) + kMargin;
    const Vec2 out = at - from;
    const float d = Length(out);
    if (d >= reach) continue;
    const Vec2 dir = d > 0.01f ? out * (1.0f / d) : Vec2{0.0f, 1.0f};
    away += dir * (1.0f - d / reach + 0.2f);
  }
  if (Length(away) < 0.01f) return stick;
  // Only the part of the stick that points into the hazard is taken away, then the push out
  // is added: sideways moves and shots stay as they were.
  const Vec2 push = Normalized(away);
  const float inward = Dot(stick, push);
  Vec2 bent = inward < 0.0f ? stick - push * inward : stick;
  bent += push * std::min(1.0f, Length(away));
  return Length(bent) > 1.0f ? Normalized(bent) : bent;
}

}  // namespace rk::game
