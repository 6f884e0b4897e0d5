#include "game/autopilot/TargetPicker.h"

#include <algorithm>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/ai/DroidArm.h"
#include "game/ai/FlightPatterns.h"
#include "game/autopilot/CreatureTactics.h"
#include "game/autopilot/DroidTactics.h"
#include "game/combat/Health.h"
#include "game/creatures/IceBeam.h"
#include "game/level/CheckIfCreatureIsAlive.h"
#include "game/level/PracticeTarget.h"
#include "game/world/Collectable.h"
#include "game/world/FreeCapturedCreature.h"

namespace rk::game {

namespace {

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

std::optional<float> TargetPicker::Weigh(SceneObject& o, Vec2 from, SceneObject*& aimAt) const {
  aimAt = &o;
  bool wanted = o.Get<PracticeTarget>() != nullptr;
  if (!wanted) {
    const Health* h = o.Get<Health>();
    wanted = h != nullptr && h->deathContributesToGoal && !h->pooledBullet;
  }
  const float distance = Distance(Flat(o.transform().position()), from);
  // A held captive is freed by breaking its cage; a near drop is worth a detour.
  if (SceneObject* cage = CreatureTactics::CageToBreak(o)) {
    aimAt = cage;
    return CreatureTactics::kCageWeight;
  }
  if (CreatureTactics::IsPickUp(o) && distance < CreatureTactics::kPickUpReach) {
    return CreatureTactics::kPickUpWeight;
  }
  if (CreatureTactics::IsTreasure(o) && distance < CreatureTactics::kTreasureReach) {
    return CreatureTactics::kTreasureWeight;
  }
  if (const auto droid = DroidTactics::Weight(o, distance)) return *droid;
  if (!wanted) return std::nullopt;
  // Hostile craft first: they shoot back. Creatures by their danger; other countable enemies
  // (rocks, structures) weigh as if three times as far.
  float weight = o.Get<FlightPatterns>() != nullptr
                     ? (o.Get<IceBeam>() != nullptr ? 0.7f : 1.0f)
                     : CreatureTactics::TargetWeight(o).value_or(3.0f);
  // Whatever comes near a creature to protect is dealt with first.
  const Vec2 p = Flat(o.transform().position());
  for (const Vec2 ward : wards_) {
    if (Distance(p, ward) < CreatureTactics::kGuardReach) {
      weight *= CreatureTactics::kGuardWeight;
      break;
    }
  }
  return weight;
}

SceneObject* TargetPicker::Pick(Scene& scene, Vec2 from, const SceneObject* shunned) {
  wards_ = std::move(nextWards_);
  nextWards_.clear();
  // The candidates: objects with a component of a kind that can make a target. An object
  // of several kinds is weighed once, and all in creation order, so that ties go the same
  // way in every run.
  candidates_.clear();
  auto add = [this](auto&, Component& c) { candidates_.push_back(&c.object()); };
  scene.ForEachEnabled<Health>(add);
  scene.ForEachEnabled<PracticeTarget>(add);
  scene.ForEachEnabled<FreeCapturedCreature>(add);
  scene.ForEachEnabled<Collectable>(add);
  scene.ForEachEnabled<DroidArm>(add);
  std::sort(candidates_.begin(), candidates_.end(),
            [](const SceneObject* a, const SceneObject* b) { return a->serial() < b->serial(); });
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());

  SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (SceneObject* o : candidates_) {
    if (!o->ActiveInHierarchy() || o->CompareTag("Player") || o == shunned) continue;
    SceneObject* aimAt = nullptr;
    const std::optional<float> weight = Weigh(*o, from, aimAt);
    if (!weight) continue;
    const float d = Distance(Flat(aimAt->transform().position()), from) * *weight;
    if (d < bestDistance) {
      bestDistance = d;
      best = aimAt;
    }
  }
  // The creatures to protect, for the next call.
  scene.ForEachEnabled<CheckIfCreatureIsAlive>([&](CheckIfCreatureIsAlive&, Component& c) {
    SceneObject& o = c.object();
    if (&o == shunned || o.CompareTag("Player")) return;
    if (auto found = CreatureTactics::Wards(o); !found.empty()) nextWards_ = std::move(found);
  });
  return best;
}

}  // namespace rk::game
