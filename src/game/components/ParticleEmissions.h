// A one-off particle effect made again and again at this object's position while the player
// is near (lava puffing from a hot planet): every `emissionInterval` seconds within 25 units of
// the player; farther away it only looks again about every 2 s and makes nothing.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class ParticleEmissions : public Component {
 public:
  TemplateRef emissionParticlePrefab;
  float emissionInterval = 1.0f;

  Ref<SceneObject> emittedParticle;  // the last instance made
  Ref<SceneObject> player;
  float randomCloseToOne = 1.0f;
  int emissions = 0;  // effects made so far

  // Intervals shorter than this are raised to it (a zero interval would make an effect every
  // frame).
  static constexpr float kShortestInterval = 0.1f;
  static constexpr float kReach = 25.0f;

  void Start() override;
  void EmitParticle();
};

}  // namespace rk::game
