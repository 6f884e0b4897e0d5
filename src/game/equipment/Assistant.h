// An allied drone that escorts the rocket and shoots at hostiles near it. It flies by physics:
// a steering torque with the square-root law, a thrust along its own +x axis and a repulsion
// from its single nearest neighbour. It hangs around an aim point ahead of the rocket with a
// small random thrust and aim-off, catches up when it falls behind, turns on the nearest
// hostile within range, holds its distance from it, and fires only when a hostile and no
// friend is in the line of fire. A captured creature uses it too, held still by
// `maxVelocity` 0.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace rk {
class Body;
class Collider;
class Transform;
}  // namespace rk

namespace rk::game {

class Assistant : public Component {
 public:
  // ---- tuning (template data) ----
  float power = 0.0f;
  float backwardsPower = 0.0f;
  float torquePower = 0.0f;
  float maxVelocity = 9999.0f;
  float startRotation = -1.0f;
  float aimDistancePlayer = 0.0f;
  float maxAimRange = 0.0f;
  float maxPlayerRange = 0.0f;
  float shootRange = 0.0f;
  float idealRange = 0.0f;
  float backwardsRange = 0.0f;
  TemplateRef bulletPrefabToShoot;
  float bulletShootInterval = 0.0f;
  int bulletBurst = 1;
  float bulletBurstPause = 0.0f;
  float bulletSpeed = 0.0f;
  float shootMaxAngle = 0.0f;
  float bulletOffsetX = 0.0f, bulletOffsetY = 0.0f;
  TemplateRef bullet2PrefabToShoot;
  float bullet2OffsetX = 0.0f, bullet2OffsetY = 0.0f;
  TemplateRef flamePrefab;
  float flameInterval = 0.0f;
  float flameOffsetX = 0.0f, flameOffsetY = 0.0f;
  TemplateRef flame2Prefab;
  float flame2Interval = 0.0f;
  float flame2OffsetX = 0.0f, flame2OffsetY = 0.0f;

  // ---- run-time state ----
  Ref<SceneObject> player;
  Ref<SceneObject> currentTarget;
  float distanceToPlayer = 0.0f;
  float distanceToCurrentTarget = 0.0f;
  Vec3 playerOffsetXY{0.0f, 0.0f, 0.0f};
  float distanceToAim = 0.0f;
  float currentTargetAngleDifference = 0.0f;
  float startPower = 0.0f;
  float randomPower = 0.0f;
  float randomAngle = 0.0f;
  float degreesSign = 1.0f;
  int randomDuration = 0;
  int randomCounter = 0;
  float torqueFactor = 0.0f;
  Vec2 pushAwayForce{0.0f, 0.0f};
  float pushAwayDistance = 3.0f;
  std::vector<Ref<Collider>> pushAwayColliders;
  float colliderDependentChance = 0.0f;
  float lastColliderCheck_CT = 0.0f;
  int bulletBurstI = 0;
  Vec2 actualBulletDirection{1.0f, 0.0f};
  Vec3 bulletSpawnOffsetXY{0.0f, 0.0f, 0.0f}, bullet2SpawnOffsetXY{0.0f, 0.0f, 0.0f};
  Ref<SceneObject> bulletSpawnInstance, bullet2SpawnInstance;
  int flameInstanceMax = 0, flameInstanceI = 0, flameInstanceJ = 0;
  std::vector<Ref<SceneObject>> flameInstanceList;
  int flame2InstanceMax = 0, flame2InstanceI = 0, flame2InstanceJ = 0;
  std::vector<Ref<SceneObject>> flame2InstanceList;
  Ref<SceneObject> flameInstance, flame2Instance;
  Wait fastDelay{0.04f}, mediumDelay{0.2f}, slowDelay{1.0f};
  int shotsFired = 0;  // bullets launched (both guns), for run summaries and tests

  void Start() override;
  void FixedUpdate() override;

  // ---- operations ----
  void UpdateVectors();
  void RotateToTarget();
  void Flame();
  void Flame2();

  // True when the current target is the rocket (or there is none).
  bool TargetIsPlayer() const;

 private:
  Routine ShootManager();
  Routine PushAwayNearby();
  // One shot check: fires both guns when a hostile and no friend is on the line of fire.
  void ShotCheck();
  void LaunchBullet(const TemplateRef& prefab, Vec3 offset, float randomFactor,
                    Ref<SceneObject>& instance);
  void FlameStep(const TemplateRef& prefab, int& max, int& created, int& next,
                 std::vector<Ref<SceneObject>>& list, Ref<SceneObject>& last, Vec2 offset);
  Body* MyBody() const;
  float Now() const;
  float Draw(float a, float b);
  uint32_t hostileMask_ = 0, lineHostileMask_ = 0, lineFriendMask_ = 0, pushMask_ = 0;
};

}  // namespace rk::game
