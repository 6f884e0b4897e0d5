// A spinning creature that darts at its target: it pushes itself straight towards the rocket
// (or a nearby allied object) while the rocket is within its attraction range and back
// towards where it started otherwise, spinning all the time. It pushes hardest while
// wandering and most gently in the attack band, and spins faster the closer it is.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class StarsFishMovement : public Component {
 public:
  float attackSpeed = 5.0f, chaseSpeed = 10.0f, wanderSpeed = 20.0f;
  float maxVelocity = 9999.0f;
  float attackRange = 5.0f, chaseRange = 10.0f, playerAttractionRange = 20.0f;
  float rotationAcceleration = 1.0f;
  float maxWanderTurnSpeed = 200.0f, maxChaseTurnSpeed = 400.0f, maxAttackTurnSpeed = 600.0f;

  Ref<SceneObject> player;
  Ref<SceneObject> currentTarget;
  float distanceToPlayer = 0.0f;
  float distanceToCurrentTarget = 0.0f;
  Vec3 startPoint{0.0f, 0.0f, 0.0f};
  Vec3 directionVectorNormalized{0.0f, 0.0f, 0.0f};
  float signXorY = 1.0f;
  float speed = 0.0f;
  bool addTorque = false;
  float currentMaxTurnSpeed = 0.0f;
  float angVelocity = 0.0f;
  float randomCloseToOne = 1.0f;
  float lastColliderCheck_CT = -1.0e9f;

  void Start() override;
  void FixedUpdate() override;
  void Check10s();
  void SetTorque();
  void PlayStarsfishSound();

 private:
  void RefreshDistances();
  uint32_t targetMask_ = 0;
};

}  // namespace rk::game
