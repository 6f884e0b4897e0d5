// The head of a snake: at start it builds its body out of copies of a segment template,
// each hinged to and dependent on the one in front of it, then swims by physics (steering
// torque towards its target, thrust along its own x axis, random twitches) and fires from
// its mouth. Its strength falls with every segment shot off; losing the first segment kills
// the head, and a segment shot off makes the tail behind it die link by link. A head can
// wake up to three other snake heads of its group.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace rk::game {

class SnakePart : public Component {
 public:
  // ---- tuning ----
  float chaseRange = 20.0f;
  float shootRange = 12.0f;
  float restRange = 3.0f;
  TemplateRef bulletPrefabToShoot;
  float bulletShootInterval = 1.0f;
  float bulletDamageScale = 1.0f;  // its bullets' damage, times their template's
  float partHealthScale = 1.0f;    // its segments' health, times their template's
  float bulletSpeed = 1.0f;
  float shootMaxAngle = 20.0f;
  float bulletSpawnOffsetX = 0.8f;
  float bulletSpawnOffsetY = 0.0f;
  float power = 5.0f;
  float torquePower = 1.0f;
  float twitchInterval = 1.0f;
  float twitchMultiplier = 1.0f;
  float twitchDissipation = 0.95f;
  TemplateRef snakePartPrefab;
  int numberOfSnakeParts = 5;
  float partSpacingX = 0.8f;
  bool rotate180 = false;
  Ref<SceneObject> member1, member2, member3;

  // ---- run time ----
  Ref<SceneObject> partToAttachTo;
  std::vector<Ref<SceneObject>> snakePartsList;  // the head, then segments 1..n
  int snakePartsAlive = 0;
  float torqueForce = 0.0f;
  float startPower = 0.0f;
  float startDrag = 0.0f;
  float startScaleX = 1.0f;
  float startScaleY = 1.0f;
  Ref<SceneObject> player;
  float distanceToPlayer = 9999.0f;
  Ref<SceneObject> currentTarget;
  float distanceToCurrentTarget = 9999.0f;
  float currentTargetAngleDifference = 0.0f;
  Vec2 bulletSpawnOffsetXY{0.0f, 0.0f};
  float torqueFactor = 0.0f;
  Ref<SceneObject> bulletSpawnInstance;
  bool checkmembersBool = true;
  float randomCloseToOne = 1.0f;
  // The template's count before the random change: a snake has at least this minus 2.
  int nominalSnakeParts = 0;

  void Start() override;
  void FixedUpdate() override;

  void CreateSnakeParts();
  void CountSnakePartsAlive();
  void UpdateVectors();
  void AdjustTorque();
  void AdjustPower();
  void NewTwitch();
  void ShootManager();
  void Checkmembers();

  // The segment count after the start's random change (never below 0).
  int SegmentCount() const { return static_cast<int>(snakePartsList.size()) - 1; }
  // True while segment 1 exists.
  bool FirstSegmentAlive() const;

 private:
  float HeadMass() const;
  uint32_t targetMask_ = 0;
  uint32_t friendlyMask_ = 0;
};

}  // namespace rk::game
