/*
 * Polls the leader's health ten times a second and, once it drops below 30 %, overwrites the
 * ranges of its members' StarsFishMovement, which that component reads on its next runs.
 */
#include "game/creatures/StarfishGroup.h"

#include "engine/core/TypeRegistry.h"
#include "game/combat/Health.h"
#include "game/creatures/StarsFishMovement.h"

namespace rk::game {

void StarfishGroup::Start() {
  StartRoutine(Checkmembers());
}

Routine StarfishGroup::Checkmembers() {
  while (checkmembersBool) {
    const Health* health = Health::Of(object());
    if (health != nullptr && health->percentageHealth < 0.3f) {
      for (Ref<SceneObject>* m : {&member1, &member2, &member3, &member4, &member5, &member6}) {
        SceneObject* member = m->get();
        StarsFishMovement* fish = member != nullptr ? member->Get<StarsFishMovement>() : nullptr;
        // Empty slots, dead members and objects without the movement component are passed over.
        if (fish == nullptr) continue;
        // Any target nearer than 999 units now falls in the attack band, which is tested before
        // the chase band.
        fish->attackRange = 999.0f;
        fish->chaseRange = 888.0f;
        fish->playerAttractionRange = 777.0f;
      }
      // Ends the loop, so the ranges are written once.
      checkmembersBool = false;
    }
    co_await Wait(0.1f);
  }
}

RK_REGISTER_COMPONENT(StarfishGroup, [](TypeBuilder<StarfishGroup>& t) {
  t.Field("member1", &StarfishGroup::member1);
  t.Field("member2", &StarfishGroup::member2);
  t.Field("member3", &StarfishGroup::member3);
  t.Field("member4", &StarfishGroup::member4);
  t.Field("member5", &StarfishGroup::member5);
  t.Field("member6", &StarfishGroup::member6);
  t.Field("checkmembersBool", &StarfishGroup::checkmembersBool);
});

}  // namespace rk::game
