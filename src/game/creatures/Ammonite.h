// A creature living on a planet: it creeps over the planet's surface towards the rocket in
// small steps, turns slowly to face it and, when the rocket is within its attack range,
// glows for 2.5 s and then fires a particle beam that always reaches the rocket and damages
// the rocket's shield (or the rocket when it has none).
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class Ammonite : public Component {
 public:
  Ref<SceneObject> planetInstance;
  TemplateRef particleBeamPrefab;
  TemplateRef particleExplosionPrefab;
  float particleExplosionDamage = 0.0f;
  float attackRange = 0.0f;
  float shootInterval = 3.0f;
  float moveSpeed = 0.3f;
  float stepSize = 0.1f;
  float spacing = 2.0f;

  Ref<SceneObject> player, shield;
  float distanceToPlayer = 0.0f;
  Vec3 directionVectorNormalized3D{0.0f, 0.0f, 0.0f};
  Vec2 directionVectorNormalized2D{0.0f, 0.0f};
  Vec2 transform2D{0.0f, 0.0f};
  float magnitude = 0.0f;
  Vec3 planetVector{0.0f, 0.0f, 0.0f};
  Vec3 myPosition{0.0f, 0.0f, 0.0f};
  Vec3 spawnPosition{0.0f, 0.0f, 0.0f};
  Ref<SceneObject> particleInstance, explosionInstance;
  Color myColour{1.0f, 1.0f, 1.0f, 1.0f};
  int beamsFired = 0;
  // Game time at which the last charge glow began (-1: none yet); its beam follows
  // kChargeTime later if the rocket is still in range. What a pilot reads from the glow.
  double chargeStartedAt = -1.0;
  static constexpr float kChargeTime = 2.5f;
  bool Charging(double now) const {
    return chargeStartedAt >= 0.0 && now - chargeStartedAt < kChargeTime;
  }
  int lastBeamParticles = 0;

  void Start() override;
  void MoveTowardsPlayer();
  void CheckPlayerDistance();
  void AmmoniteEffects();
  void ShootParticleBeam();
  void RotateToTarget();
  void CalculateVectors();

 private:
  uint32_t planetMask_ = 0, creatureMask_ = 0;
};

}  // namespace rk::game
