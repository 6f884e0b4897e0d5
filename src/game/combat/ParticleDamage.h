// Damage from the particles of the emitter on this object: every object with Health that
// its particles hit loses health by the speed of the first particle that struck it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleHit.h"

namespace rk {
class ParticleSystem;
}

namespace rk::game {

class ParticleDamage : public Component {
 public:
  float damageMultiplier = 1.0f;
  int optionalLayerToIgnore = -1;
  bool damageFadesOverTime = false;
  bool playLightningSound = false;

  Ref<ParticleSystem> part;
  std::vector<ParticleCollisionEvent> myEvent;
  float startDamageMultiplier = 1.0f;
  float variableDamageMultipier = 1.0f;
  float lastTimeSoundPlayed = -1.0e9f;

  void Start() override;
  void OnParticleHit(SceneObject& other, const ParticleHit& hit) override;
  void FadeDamageOverTime();
};

}  // namespace rk::game
