/*
 * Turns hits by particles of the emitter on the same object into health loss on whatever they
 * strike. Start finds that emitter and remembers the authored multiplier. OnParticleHit then
 * filters each hit, weighs it by the target's mass, the particle speed and two multipliers, and
 * hands Health a negative amount. With fading on, FadeDamageOverTime keeps rescheduling itself to
 * shrink one of those multipliers.
 */
#include "game/combat/ParticleDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Health.h"

namespace rk::game {

void ParticleDamage::Start() {
  if (auto* emitter = Get<ParticleSystem>()) part = Ref<ParticleSystem>(emitter);
  myEvent.clear();
  startDamageMultiplier = damageMultiplier;
  if (damageFadesOverTime) {
    variableDamageMultipier = 1.5f;
    Schedule("FadeDamageOverTime", 1.0f);
  }
}

void ParticleDamage::FadeDamageOverTime() {
  // Start sets 1.5, so the factor is 1.05 after one second and 0.735 after two.
  variableDamageMultipier *= 0.7f;
  Schedule("FadeDamageOverTime", 1.0f);
}

void ParticleDamage::OnParticleHit(SceneObject& other, const ParticleHit& hit) {
  // Only hits by this object's own emitter count (the object hit hears of them too).
  ParticleSystem* emitter = part.get();
  if (emitter == nullptr || hit.emitter != emitter) return;
  Health* health = other.Get<Health>();
  if (health == nullptr || other.layer() == optionalLayerToIgnore) return;
  myEvent = hit.events;
  // A hit reported without events has no particle speed to judge by.
  if (myEvent.empty()) return;
  float massFactor = 1.0f;
  if (other.body != nullptr) {
    float m = other.body->Mass();
    // Targets lighter than 1 lose less, except on layer 12: a mass of 0.25 gives a factor of 0.5.
    if (m < 1.0f && other.layer() != 12) massFactor = std::sqrt(std::max(m, 0.0f));
  }
  // Player bullets shrug off most of it; the reduction stays for later hits.
  if (other.layer() == 13) damageMultiplier = startDamageMultiplier * 0.1f;
  if (SoundSource* sound = Get<SoundSource>(); sound != nullptr && playLightningSound) {
    float now = static_cast<float>(game().time().time());
    if (now > lastTimeSoundPlayed + 0.5f) {
      sound->Play();
      lastTimeSoundPlayed = now;
    }
  }
  float v = Length(myEvent.front().velocity);
  // With every factor at 1, a speed of 4 gives 8 * -0.03 = -0.24; a speed of 100 would give -30
  // and is held at -10.
  float amount = std::max(
      -10.0f, massFactor * std::pow(v, 1.5f) * -0.03f * damageMultiplier * variableDamageMultipier);
  health->AdjustHealth(amount, nullptr, false);
}

RK_REGISTER_COMPONENT(ParticleDamage, [](rk::TypeBuilder<ParticleDamage>& t) {
  t.Field("damageMultiplier", &ParticleDamage::damageMultiplier);
  t.Field("optionalLayerToIgnore", &ParticleDamage::optionalLayerToIgnore);
  t.Field("damageFadesOverTime", &ParticleDamage::damageFadesOverTime);
  t.Field("playLightningSound", &ParticleDamage::playLightningSound);
  t.Operation("FadeDamageOverTime", &ParticleDamage::FadeDamageOverTime);
});

}  // namespace rk::game
