/*
 * Start begins a chain in which each EmitParticle measures the distance to the player, creates the
 * effect when near, and schedules the next call. The chain ends when the player cannot be found,
 * because that path returns without scheduling.
 */
#include "game/components/ParticleEmissions.h"

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void ParticleEmissions::Start() {
  // Drawn once per object, so that distant emitters started together do not keep checking in step:
  // their wait lies between 1.8 and 2.2 s.
  randomCloseToOne = game().random().Range(0.9f, 1.1f);
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  EmitParticle();
}

void ParticleEmissions::EmitParticle() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  float next = randomCloseToOne * 2.0f;
  if (Length(p->transform().position() - transform().position()) <= 25.0f) {
    if (emissionParticlePrefab) {
      if (SceneObject* e =
              Instantiate(emissionParticlePrefab, transform().position(), transform().rotation())) {
        // Refers to the latest effect only; when a creation fails, the earlier reference stays.
        emittedParticle = e->ref();
      }
    }
    // An interval of 0 or less would emit every frame; one frame's worth is the floor.
    next = std::max(emissionInterval, 0.02f);
  }
  Schedule("EmitParticle", next);
}

RK_REGISTER_COMPONENT(ParticleEmissions, [](rk::TypeBuilder<ParticleEmissions>& t) {
  t.Field("emissionParticlePrefab", &ParticleEmissions::emissionParticlePrefab);
  t.Field("emissionInterval", &ParticleEmissions::emissionInterval);
  t.Field("emittedParticle", &ParticleEmissions::emittedParticle);
  t.Field("randomCloseToOne", &ParticleEmissions::randomCloseToOne);
  t.Operation("EmitParticle", &ParticleEmissions::EmitParticle);
});

}  // namespace rk::game
