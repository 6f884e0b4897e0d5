// A weapon on a hostile craft: once the rocket has stayed within the craft's shooting range
// for a while it fires, again and again, a dotted beam of particles along the line to its
// target, damages the target and freezes lumps of ice onto it (at most three, fewer at low
// quality) that weigh it down until they thaw. Beam particles come from an instance ring;
// the firing rate drops with the quality level.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace rk::game {

class IceBeam : public Component {
 public:
  TemplateRef particleBeamPrefab;
  float particleSpacing = 1.0f;
  int firstParticlesToIgnore = 0;
  float particleExplosionDamage = 0.0f;
  int beamPreLoadDuration = 0;
  float shootInterval = 1.0f;
  float spawnProbabilityPerParticle = 1.0f;
  TemplateRef icePrefab;
  float icePrefabSizeMultiplier = 1.0f;
  float iceSpawnInterval = 1.0f;

  float shootRange = 0.0f;
  float startShootInterval = 0.0f;
  Ref<SceneObject> shield, player, currentTarget;
  float distanceToPlayer = 0.0f, distanceToCurrentTarget = 0.0f;
  Vec2 dvNorm2{0.0f, 0.0f}, transform2D{0.0f, 0.0f}, targetTransform2D{0.0f, 0.0f};
  Vec3 spawnPosition{0.0f, 0.0f, 0.0f};
  float timeOfLastIceSpawn = 0.0f, lastTimeWithinRange = 0.0f, lastColliderCheck = -1.0e9f;
  bool iceSpawned = false;
  Ref<SceneObject> iceInstance;
  int particleInstanceMax = 0, particleInstanceI = 0, particleInstanceJ = 0;
  std::vector<Ref<SceneObject>> particleInstanceList;
  Ref<SceneObject> particleInstance;
  int beamsFired = 0;

  void Start() override;
  void CheckTargetDistance();
  void UpdateVectors();
  void ShootParticleBeam();

 private:
  float Now() const;
  void FreezeOnto(SceneObject& target, Vec2 offset);
  uint32_t targetMask_ = 0;
};

}  // namespace rk::game
