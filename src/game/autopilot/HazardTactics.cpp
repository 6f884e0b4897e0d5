#include "game/autopilot/HazardTactics.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "game/creatures/ReleaseHellwind.h"

namespace rk::game {

namespace {

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

float HazardTactics::ReachOf(const SceneObject& hazard) {
  // A vent is dangerous while what it watches lives: that death looses its burst, which
  // flies about speed x lifetime (less its drag). Kept within shooting range.
  if (const auto* vent = hazard.Get<ReleaseHellwind>()) {
    const SceneObject* prefab = vent->particlePrefab.get();
    const auto* burst = prefab != nullptr ? prefab->Get<ParticleSystem>() : nullptr;
    if (!vent->objectToCheck || burst == nullptr) return 0.0f;
    return std::min(kLongestBurst, 0.6f * burst->startSpeed.y * burst->startLifetime.y);
  }
  float reach = 0.0f;
  auto consider = [&](const ParticleSystem& ps) {
    const float scale = std::max(std::abs(ps.object().transform().lossyScale().x), 0.01f);
    reach = std::max(reach, (ps.shapeRadius + 0.5f * ps.startSize.y) * scale);
  };
  if (const auto* ps = hazard.Get<ParticleSystem>()) consider(*ps);
  for (const ParticleSystem* ps : hazard.FindAllInChildren<ParticleSystem>()) consider(*ps);
  return reach;
}

Vec2 HazardTactics::AvoidHazards(Scene& scene, const SceneObject& rocket, Vec2 stick, Vec2 facing) {
  std::vector<SceneObject*> hazards;
  scene.FindAllWithTag("Hazard", hazards);
  if (hazards.empty()) return stick;
  const Vec2 at = Flat(rocket.transform().position());
  Vec2 away{0.0f, 0.0f};
  bool nearBurst = false;
  for (SceneObject* h : hazards) {
    const float hazardReach = ReachOf(*h);
    if (hazardReach <= 0.0f) continue;
    // A vent's burst comes from what it watches (a core that drifts from the vent).
    const ReleaseHellwind* vent = h->Get<ReleaseHellwind>();
    const SceneObject* source = vent != nullptr ? vent->objectToCheck.get() : h;
    const Vec2 from = Flat(source->transform().position());
    const float reach = hazardReach + kMargin;
    const Vec2 out = at - from;
    const float d = Length(out);
    if (d >= reach) continue;
    const Vec2 dir = d > 0.01f ? out * (1.0f / d) : Vec2{0.0f, 1.0f};
    if (vent != nullptr) nearBurst = true;
    away += dir * (1.0f - d / reach + 0.2f);
  }
  if (Length(away) < 0.01f) return stick;
  const Vec2 push = Normalized(away);
  // Near a core about to burst with the target beyond it: back straight away from the
  // target, which keeps the nose on it (a stick against the nose flies backwards) so the gun
  // goes on firing.
  if (nearBurst && Length(facing) > 0.01f && Dot(push, facing) < 0.0f) {
    return Normalized(facing) * -std::clamp(Length(away), 0.6f, 1.0f);
  }
  // Otherwise only the part of the stick that points into the hazard is taken away, then the
  // push out is added: sideways moves stay as they were.
  const float inward = Dot(stick, push);
  Vec2 bent = inward < 0.0f ? stick - push * inward : stick;
  bent += push * std::min(1.0f, Length(away));
  return Length(bent) > 1.0f ? Normalized(bent) : bent;
}

}  // namespace rk::game
