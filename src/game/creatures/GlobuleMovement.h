// A swimming globule: turns towards its target with a torque, swims forward at wander,
// chase or zero speed by distance, keeps apart from its neighbours by a separation force and
// fires homing globule bullets in bursts. A globule far from the rocket at level start
// sleeps under a wake-up marker until the rocket approaches; once it has fired or had the
// rocket within its chase range it stays engaged for good.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace rk {
class Collider;
}

namespace rk::game {

class GlobuleMovement : public Component {
 public:
  // ---- tuning ----
  TemplateRef wakeUpPrefab;
  float wanderSpeed = 0.1f;
  float chaseSpeed = 0.2f;
  float playerAttractionRange = 30.0f;
  float chaseRange = 10.0f;
  float attackRange = 7.0f;
  float stationaryRange = 5.0f;
  float rotationSpeed = 1.0f;
  TemplateRef globuleBulletPrefab;
  float shootInterval = 0.5f;
  float bulletDamageScale = 1.0f;  // its bubbles' damage, times their template's
  int bulletBurst = 1;
  float bulletBurstPause = 1.0f;
  float forcedStartAngle = -1.0f;
  float pushAwayDistance = 3.0f;
  // Distance ahead of the centre where bullets appear; it must clear the globule's own body
  // (a bubble born inside it would hit its own shooter).
  float bulletSpawnOffset = 0.5f;

  // ---- run time ----
  float speed = 0.0f;
  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;
  float lastColliderCheck_CT = -1.0e9f;
  Ref<SceneObject> currentTarget;
  float distanceToCurrentTarget = 0.0f;
  float currentTargetAngleDifference = 0.0f;
  float torqueFactor = 0.0f;
  Vec2 pushAwayForce{0.0f, 0.0f};
  std::vector<Collider*> pushAwayColliders;  // valid only inside PushAwayNearby
  int bulletBurstI = 0;
  float startRotationSpeed = 1.0f;
  bool behaviourStarted = false;  // StartPublic has run
  Ref<SceneObject> bulletInstance;

  void Start() override;
  void FixedUpdate() override;

  void StartPublic();
  void UpdateVectors();
  void RotateToTarget();
  void ShootBullet();
  void PushAwayNearby();

 private:
  float Now() const;
  uint32_t targetMask_ = 0;
  uint32_t pushMask_ = 0;
};

}  // namespace rk::game
