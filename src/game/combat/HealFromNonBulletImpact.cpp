/*
 * Turns a touch on the trigger into healing that grows with both masses, and creates the optional
 * effect at its own position on every touch, whatever the layer.
 */
#include "game/combat/HealFromNonBulletImpact.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/combat/Health.h"

namespace rk::game {

void HealFromNonBulletImpact::OnTriggerBegin(Collider& other) {
  Body* otherBody = other.attachedBody();
  if (other.object().layer() != 13 && otherBody != nullptr) {
    if (Health* health = Get<Health>()) {
      float ownMass = object().body != nullptr ? object().body->Mass() : 0.0f;
      // With multiplier 1, masses 2 and 3 heal 1.5 * 2 * 3 = 9, while 2 and 4 would give 12 and
      // are held to 10. Without an own body the mass counts as 0 and nothing is healed.
      health->AdjustHealth(std::min(multiplier * 1.5f * ownMass * otherBody->Mass(), 10.0f),
                           nullptr, false);
    }
  }
  if (SceneObject* prefab = optionalImpactParticle.get()) {
    SceneObject* made =
        Instantiate(optionalImpactParticle, transform().position(), prefab->transform().rotation());
    if (made != nullptr) spawnInstance = made->ref();
  }
}

RK_REGISTER_COMPONENT(HealFromNonBulletImpact, [](rk::TypeBuilder<HealFromNonBulletImpact>& t) {
  t.Field("multiplier", &HealFromNonBulletImpact::multiplier);
  t.Field("optionalImpactParticle", &HealFromNonBulletImpact::optionalImpactParticle);
});

}  // namespace rk::game
