/*
 * Weighs an arm at whatever distance it is, but a droid only within kDroidReach.
 */
#include "game/autopilot/DroidTactics.h"

#include "engine/core/SceneObject.h"
#include "game/ai/DroidArm.h"
#include "game/ai/FlightPatterns.h"
#include "game/combat/Health.h"

namespace rk::game {

std::optional<float> DroidTactics::Weight(const SceneObject& o, float distance) {
  if (o.Get<DroidArm>() != nullptr) return kArmWeight;
  const Health* h = o.Get<Health>();
  // Droids that count towards the goal and pooled bullets get no weight here.
  if (h == nullptr || h->deathContributesToGoal || h->pooledBullet) return std::nullopt;
  if (o.Get<FlightPatterns>() == nullptr || distance > kDroidReach) return std::nullopt;
  return kDroidWeight;
}

}  // namespace rk::game
