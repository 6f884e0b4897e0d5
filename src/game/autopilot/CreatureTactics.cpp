/*
 * Answers the autopilot's questions about one object at a time from the components it carries. The
 * functions keep no state and change nothing in the scene, so they can be called in any order, and
 * an object without the component in question gets an empty answer.
 */
#include "game/autopilot/CreatureTactics.h"

#include "engine/core/SceneObject.h"
#include "game/combat/Health.h"
#include "game/creatures/GlobuleMovement.h"
#include "game/creatures/SnakePart.h"
#include "game/creatures/Spaceworm.h"
#include "game/level/CheckIfCreatureIsAlive.h"
#include "game/world/AddDependentGameObject.h"
#include "game/world/Collectable.h"
#include "game/world/DriftingObjects.h"
#include "game/world/FreeCapturedCreature.h"

namespace rk::game {

std::optional<float> CreatureTactics::TargetWeight(SceneObject& o) {
  // The order of these tests matters: an object that has one of these components and is also
  // linked to another gets its weight here, not the chain weight below.
  if (o.Get<GlobuleMovement>() != nullptr) return 1.0f;
  if (o.Get<SnakePart>() != nullptr) return 1.2f;
  if (o.Get<Spaceworm>() != nullptr) return 1.5f;
  // A snake segment: the first ones bring down the head and the whole tail behind them.
  if (auto* link = o.Get<AddDependentGameObject>()) {
    if (SceneObject* front = link->objectToDependOn.get()) {
      // The segment right behind the head depends on the SnakePart itself and gets 0.8; the next
      // one depends on that segment and gets 2.0. Once the object in front is gone, the link gives
      // no weight.
      if (front->Get<SnakePart>() != nullptr) return 0.8f;
      return 2.0f;  // further down a chain, or a part of a station
    }
  }
  return std::nullopt;
}

SceneObject* CreatureTactics::CageToBreak(SceneObject& o) {
  auto* hold = o.Get<FreeCapturedCreature>();
  if (hold == nullptr || hold->released) return nullptr;
  // Slot order decides, not distance, so the choice stays on one cage until it is gone.
  for (const Ref<SceneObject>* holder :
       {&hold->object1, &hold->object2, &hold->object3, &hold->object4}) {
    if (SceneObject* cage = holder->get()) return cage;
  }
  return nullptr;
}

bool CreatureTactics::IsPickUp(SceneObject& o) {
  return o.Get<Collectable>() != nullptr;
}

bool CreatureTactics::IsTreasure(SceneObject& o) {
  if (o.Get<DriftingObjects>() == nullptr) return false;
  const Health* h = o.Get<Health>();
  return h != nullptr && !h->deathContributesToGoal && h->collectableCount >= 3;
}

std::vector<Vec2> CreatureTactics::Wards(SceneObject& o) {
  std::vector<Vec2> at;
  auto* check = o.Get<CheckIfCreatureIsAlive>();
  if (check == nullptr) return at;
  for (const Ref<SceneObject>* slot :
       {&check->creatureToCheck, &check->creatureToCheck2, &check->creatureToCheck3,
        &check->creatureToCheck4, &check->creatureToCheck5, &check->creatureToCheck6,
        &check->creatureToCheck7, &check->creatureToCheck8, &check->creatureToCheck9}) {
    // Empty slots and creatures that are gone are skipped, so positions do not match slot numbers
    // and the list can be empty.
    if (const SceneObject* ward = slot->get()) {
      const Vec3 p = ward->transform().position();
      at.push_back({p.x, p.y});
    }
  }
  return at;
}

}  // namespace rk::game
