/*
 * Start notes which slots are filled, and CheckCreature then looks each second for noted slots
 * whose reference has become empty. The flags carry this between the two, since an empty reference
 * alone does not tell a destroyed creature from a slot that was never set. CheckCreature schedules
 * its own next run and stops doing so once the died count reaches the registered count.
 */
#include "game/level/CheckIfCreatureIsAlive.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/LevelEvents.h"
#include "game/level/ManageCanvasObjects.h"

namespace rk::game {

// Points at the public fields so that loops can index them while each keeps its own name in the
// scene data. The order must match Flags, because index i in both arrays means the same creature.
std::array<Ref<SceneObject>*, 9> CheckIfCreatureIsAlive::Slots() {
  return {&creatureToCheck,  &creatureToCheck2, &creatureToCheck3,
          &creatureToCheck4, &creatureToCheck5, &creatureToCheck6,
          &creatureToCheck7, &creatureToCheck8, &creatureToCheck9};
}

std::array<bool*, 9> CheckIfCreatureIsAlive::Flags() {
  return {&creatureAttached,  &creatureAttached2, &creatureAttached3,
          &creatureAttached4, &creatureAttached5, &creatureAttached6,
          &creatureAttached7, &creatureAttached8, &creatureAttached9};
}

void CheckIfCreatureIsAlive::Start() {
  const auto slots = Slots();
  const auto flags = Flags();
  for (size_t i = 0; i < slots.size(); ++i) {
    if (*slots[i]) {
      *flags[i] = true;
      ++creaturesRegistered;
    }
  }
  // With no creature set the check must not run, since 0 died >= 0 registered would count as a
  // loss at once.
  if (creatureToCheck) Schedule("CheckCreature", 1.0f);
}

void CheckIfCreatureIsAlive::CheckCreature() {
  // A fresh count on every check: a creature that died earlier is not counted again.
  creaturesDied = 0;
  const auto slots = Slots();
  const auto flags = Flags();
  for (size_t i = 0; i < slots.size(); ++i) {
    // With three creatures registered and two destroyed this yields 2, and 2 >= 3 is false, so the
    // checks go on until the third is gone.
    if (*flags[i] && !*slots[i]) ++creaturesDied;
  }
  if (creaturesDied >= creaturesRegistered) {
    // Recorded before the canvas is looked up, so the loss is logged even where no LevelCanvas
    // exists.
    LevelEvents::Of(game()).Add(game(), "creaturesLost", {{"creatures", creaturesDied}});
    SceneObject* canvas = Find("LevelCanvas");
    if (auto* screens = canvas ? canvas->Get<ManageCanvasObjects>() : nullptr) {
      screens->ShowDiedDialog();
    }
    return;  // the level has failed; like the player check, this one ends here
  }
  Schedule("CheckCreature", 1.0f);
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::CheckIfCreatureIsAlive,
                      [](rk::TypeBuilder<rk::game::CheckIfCreatureIsAlive>& t) {
                        using C = rk::game::CheckIfCreatureIsAlive;
                        t.Field("creatureToCheck", &C::creatureToCheck);
                        t.Field("creatureToCheck2", &C::creatureToCheck2);
                        t.Field("creatureToCheck3", &C::creatureToCheck3);
                        t.Field("creatureToCheck4", &C::creatureToCheck4);
                        t.Field("creatureToCheck5", &C::creatureToCheck5);
                        t.Field("creatureToCheck6", &C::creatureToCheck6);
                        t.Field("creatureToCheck7", &C::creatureToCheck7);
                        t.Field("creatureToCheck8", &C::creatureToCheck8);
                        t.Field("creatureToCheck9", &C::creatureToCheck9);
                        t.Field("creaturesRegistered", &C::creaturesRegistered);
                        t.Field("creaturesDied", &C::creaturesDied);
                        t.Field("creatureAttached", &C::creatureAttached);
                        t.Field("creatureAttached2", &C::creatureAttached2);
                        t.Field("creatureAttached3", &C::creatureAttached3);
                        t.Field("creatureAttached4", &C::creatureAttached4);
                        t.Field("creatureAttached5", &C::creatureAttached5);
                        t.Field("creatureAttached6", &C::creatureAttached6);
                        t.Field("creatureAttached7", &C::creatureAttached7);
                        t.Field("creatureAttached8", &C::creatureAttached8);
                        t.Field("creatureAttached9", &C::creatureAttached9);
                        // Schedule is given this same name as a string, so both must change
                        // together.
                        t.Operation("CheckCreature", &C::CheckCreature);
                      });
