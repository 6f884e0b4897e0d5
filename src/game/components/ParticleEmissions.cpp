#include "game/components/ParticleEmissions.h"

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void ParticleEmissions::Start() {
  randomCloseToOne = game().random().Range(0.9f, 1.1f);
  if (!(emissionInterval >= kShortestInterval)) {
    game().log().Line("ParticleEmissions: emissionInterval raised to 0.1");
    emissionInterval = kShortestInterval;
  }
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  EmitParticle();
}

void ParticleEmissions::EmitParticle() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  const Vec3 here = transform().position();
  float next = emissionInterval;
  if (Length(p->transform().position() - here) > kReach) {
    next = randomCloseToOne * 2.0f;
  } else if (emissionParticlePrefab) {
    if (SceneObject* o = Instantiate(emissionParticlePrefab, here, transform().rotation())) {
      emittedParticle = o->ref();
      ++emissions;
    }
  }
  Schedule("EmitParticle", next);
}

RK_REGISTER_COMPONENT(ParticleEmissions, [](TypeBuilder<ParticleEmissions>& t) {
  t.Field("emissionParticlePrefab", &ParticleEmissions::emissionParticlePrefab);
  t.Field("emissionInterval", &ParticleEmissions::emissionInterval);
  t.Field("emissions", &ParticleEmissions::emissions);
  t.Operation("EmitParticle", &ParticleEmissions::EmitParticle);
});

}  // namespace rk::game
