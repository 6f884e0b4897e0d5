// A gun that turns on the spot (usually pinned by a hinge to a station, a planet or the
// world) and fires at the rocket or the nearest allied object. It steers by torque towards
// the target with a square-root law and a 2 degree dead band, leads a moving target by the
// bullet speed, and fires one or two bullets per shot in bursts on one-shot timers, only
// when no hostile structure or neutral object is in the line of fire. A turret with a base
// (`dependentPrefab`) loses health every half second or so once its base is gone, until it
// dies.
#pragma once

#include "engine/core/Component.h"

namespace rk {
class Body;
}

namespace rk::game {

class Turret : public Component {
 public:
  // ---- tuning ----
  float shootRange = 0.0f;
  float rotationSpeed = 0.0f;
  Ref<SceneObject> dependentPrefab;
  float bulletShootInterval = 0.0f;
  int bulletBurst = 1;
  float bulletBurstPause = 0.0f;
  float bulletSpeed = 0.0f;
  float shootMaxAngle = 0.0f;
  bool randomiseTimingAndDirection = false;
  TemplateRef bulletPrefabToShoot;
  float bulletOffsetX = 0.0f, bulletOffsetY = 0.0f;
  TemplateRef bullet2PrefabToShoot;
  float bullet2OffsetX = 0.0f, bullet2OffsetY = 0.0f;
  float bulletDamageScale = 1.0f;  // its bullets' damage, times their template's
  // A turret whose hinge limits its arc keeps the heading it was placed with, so that the
  // arc is where the level put it; free turrets start at a random heading.
  bool randomStartRotation = true;

  // ---- run-time state ----
  Ref<SceneObject> player;
  Ref<SceneObject> currentTarget;
  float distanceToPlayer = 0.0f;
  float distanceToCurrentTarget = 0.0f;
  float currentTargetAngleDifference = 0.0f;
  float torqueFactor = 0.0f;
  Vec3 targetPositionToRemember{0.0f, 0.0f, 0.0f};
  Vec3 previousTargetPosition{0.0f, 0.0f, 0.0f};
  Vec3 predictedTargetPosition{0.0f, 0.0f, 0.0f};
  float vectorsLastUpdated = 0.0f;
  Vec3 bulletSpawnOffsetXY{0.0f, 0.0f, 0.0f}, bullet2SpawnOffsetXY{0.0f, 0.0f, 0.0f};
  Vec2 actualBulletDirection{1.0f, 0.0f};
  Ref<SceneObject> bulletSpawnInstance, bullet2SpawnInstance;
  int bulletBurstI = 1;
  bool dependsOnObject = false;
  int shotsFired = 0;  // bullets launched, for run summaries and tests

  void Start() override;
  void FixedUpdate() override;

  void UpdateVectors();
  void RotateToTarget();
  void ShootManager();
  void ShootBullet1();
  void ShootBullet2();
  void DependentDestruction();

 private:
  Body* MyBody() const;
  float Now() const;
  void Launch(const TemplateRef& prefab, Vec3 offset, float rotationOffset,
              Ref<SceneObject>& instance);
  uint32_t targetMask_ = 0, blockMask_ = 0;
};

}  // namespace rk::game
