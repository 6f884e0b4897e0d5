#include "game/autopilot/CreatureTactics.h"

#include "engine/core/SceneObject.h"
#include "game/creatures/GlobuleMovement.h"
#include "game/creatures/SnakePart.h"
#include "game/creatures/Spaceworm.h"
#include "game/world/AddDependentGameObject.h"
#include "game/world/Collectable.h"
#include "game/world/FreeCapturedCreature.h"

namespace rk::game {

std::optional<float> CreatureTactics::TargetWeight(SceneObject& o) {
  if (o.Get<GlobuleMovement>() != nullptr) return 1.0f;
  if (o.Get<SnakePart>() != nullptr) return 1.2f;
  if (o.Get<Spaceworm>() != nullptr) return 1.5f;
  // A snake segment: the first ones bring down the head and the whole tail behind them.
  if (auto* link = o.Get<AddDependentGameObject>()) {
    if (SceneObject* front = link->objectToDependOn.get()) {
      if (front->Get<SnakePart>() != nullptr) return 0.8f;
      return 2.0f;  // further down a chain, or a part of a station
    }
  }
  return std::nullopt;
}

SceneObject* CreatureTactics::CageToBreak(SceneObject& o) {
  auto* hold = o.Get<FreeCapturedCreature>();
  if (hold == nullptr || hold->released) return nullptr;
  for (const Ref<SceneObject>* holder :
       {&hold->object1, &hold->object2, &hold->object3, &hold->object4}) {
    if (SceneObject* cage = holder->get()) return cage;
  }
  return nullptr;
}

bool CreatureTactics::IsPickUp(SceneObject& o) {
  return o.Get<Collectable>() != nullptr;
}

}  // namespace rk::game
