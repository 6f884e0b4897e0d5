// A one-off particle effect near the rocket: every `emissionInterval` it creates
// `emissionParticlePrefab` at its object while the rocket is within 25 units (3D distance);
// farther away it only looks again about every 2 s.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class ParticleEmissions : public Component {
 public:
  TemplateRef emissionParticlePrefab;
  float emissionInterval = 1.0f;
  Ref<SceneObject> emittedParticle;
  Ref<SceneObject> player;
  float randomCloseToOne = 1.0f;

  void Start() override;
  void EmitParticle();
};

}  // namespace rk::game
