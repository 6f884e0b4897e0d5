/*
 * Checks once a second, from one second after Start, whether the watched creature still exists,
 * and takes 999 health from its own object on each pass that finds none.
 */
#include "game/ai/ExplodeBrainball.h"

#include "engine/core/TypeRegistry.h"
#include "game/combat/Health.h"

namespace rk::game {

void ExplodeBrainball::Start() {
  Schedule("CheckCreature", 1.0f);
}

void ExplodeBrainball::CheckCreature() {
  if (!creatureToCheck) {
    if (Health* h = Health::Of(object())) h->AdjustHealth(-999.0f, &object(), false);
  }
  Schedule("CheckCreature", 1.0f);
}

RK_REGISTER_COMPONENT(ExplodeBrainball, [](TypeBuilder<ExplodeBrainball>& t) {
  t.Field("creatureToCheck", &ExplodeBrainball::creatureToCheck);
  t.Operation("CheckCreature", &ExplodeBrainball::CheckCreature);
});

}  // namespace rk::game
