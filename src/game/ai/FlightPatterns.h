// The brain of a hostile flying craft. It flies by physics only: every fixed step a steering
// torque towards its target, a repulsion force from its neighbours and a thrust along its
// own +x axis whose strength (`power`) the scheduler `InvokeManager` chooses on one-shot
// timers: cruise, approach and chase by distance, then weighted manoeuvres ("patterns")
// once the player is within shooting range, two health modes for a damaged craft and a
// collision-avoidance brake. Timed routines shoot bursts when the line of fire is clear and
// show exhaust and particle effects from instance rings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace rk {
class Body;
class Collider;
}  // namespace rk

namespace rk::game {

class FlightPatterns : public Component {
 public:
  // ---- wake-up and group ----
  TemplateRef wakeUpPrefab;
  Ref<SceneObject> member1, member2, member3, member4, member5, member6, member7, member8, member9;

  // ---- ranges (randomised by [0.9, 1.1] at initialisation) ----
  float approachRange = 0.0f;
  float chaseRange = 0.0f;
  float shootRange = 0.0f;
  float idealRange = 0.0f;
  float backwardsRange = 0.0f;

  // ---- propulsion ----
  float power = 0.0f;
  float backwardsPower = 0.0f;
  float torquePower = 0.0f;
  float maxVelocity = 9999.0f;
  float forcedStartAngle = -1.0f;
  float neutralPercentagePower = 0.0f;
  float approachPercentagePower = 0.0f;
  float chasePercentagePower = 0.0f;

  // ---- behaviour switches ----
  bool wiggleDuringBackwards = false;
  bool fleeWhenHealthBelow20 = false;
  bool backwardsWhenHealthBelow40 = false;
  bool avoidPlayerCollisions = false;
  bool pushAwayNearby = true;
  float pushAwayMultiplier = 1.0f;

  // ---- pattern weights ----
  float hover = 0.0f;
  float strategicBackwards = 0.0f;
  float rotateThenForward = 0.0f;
  float rotateThenBackwards = 0.0f;
  float shortDiagonalCross = 0.0f;
  float mediumDiagonalCross = 0.0f;
  float longDiagonalCross = 0.0f;
  float forcedCollision = 0.0f;
  float restoreIdealRange = 0.0f;

  // ---- shooting and effects ----
  TemplateRef bulletPrefabToShoot;
  float bulletShootInterval = 0.0f;
  int bulletBurst = 1;
  float bulletBurstPause = 0.0f;
  float bulletSpeed = 0.0f;
  float shootMaxAngle = 0.0f;
  float bulletOffsetX = 0.0f, bulletOffsetY = 0.0f;
  TemplateRef bullet2PrefabToShoot;
  float bullet2OffsetX = 0.0f, bullet2OffsetY = 0.0f;
  float bulletDamageScale = 1.0f;  // its bullets' damage, times their template's
  TemplateRef particlePrefab;
  float particleInterval = 0.0f;
  float particleOffsetX = 0.0f, particleOffsetY = 0.0f;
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
  float currentTargetAngleDifference = 0.0f;
  std::string behaviourMode = "attack";
  float startPower = 0.0f;
  float startMaxVelocity = 0.0f;
  std::vector<float> attackPs;
  std::vector<std::string> attackFs;
  bool idle = false;
  int wiggleCount = 0;
  int wiggleDuration = 0;
  float wiggleOffset = 0.0f;
  bool rotateXDegrees = false;
  float rotateXDegreesSign = 1.0f;
  float angleXDegrees = 0.0f;
  bool forcedCollsionMode = false;
  float torqueFactor = 0.0f;
  Vec2 pushAwayForce{0.0f, 0.0f};
  float pushAwayDistance = 3.0f;
  std::vector<Ref<Collider>> pushAwayColliders;
  Vec3 targetPositionToRemember{0.0f, 0.0f, 0.0f};
  Vec3 previousTargetPosition{0.0f, 0.0f, 0.0f};
  float vectorsLastUpdated = 0.0f;
  float lastColliderCheck_CT = 0.0f;
  bool checkmembersBool = true;
  float fastCheckInterval = 0.04f, mediumCheckInterval = 0.2f, slowCheckInterval = 1.0f;
  Wait fastDelay{0.04f}, mediumDelay{0.2f}, slowDelay{1.0f};
  bool initialised = false;
  std::vector<std::string> logList;
  int logCount = 0;

  // Shooting state.
  int bulletBurstI = 1;
  bool visionIsBlocked = false;
  Vec2 actualBulletDirection{1.0f, 0.0f};
  Vec3 bulletSpawnOffsetXY{0.0f, 0.0f, 0.0f}, bullet2SpawnOffsetXY{0.0f, 0.0f, 0.0f};
  Ref<SceneObject> bulletInstance, bulletInstance2;
  int bulletInstanceMax = 0, bulletInstanceI = 0, bulletInstanceJ = 0;
  std::vector<Ref<SceneObject>> bulletInstanceList;
  int bulletInstance2Max = 0, bulletInstance2I = 0, bulletInstance2J = 0;
  std::vector<Ref<SceneObject>> bulletInstance2List;
  // Effect rings.
  int particleInstanceMax = 0, particleInstanceI = 0, particleInstanceJ = 0;
  std::vector<Ref<SceneObject>> particleInstanceList;
  int flameInstanceMax = 0, flameInstanceI = 0, flameInstanceJ = 0;
  std::vector<Ref<SceneObject>> flameInstanceList;
  int flame2InstanceMax = 0, flame2InstanceI = 0, flame2InstanceJ = 0;
  std::vector<Ref<SceneObject>> flame2InstanceList;
  Ref<SceneObject> particleInstance, flameInstance, flame2Instance;
  float colliderDependentChance = 0.0f;
  int shotsFired = 0;  // bullets launched (both guns), for run summaries and tests

  // ---- lifecycle ----
  void Start() override;
  void FixedUpdate() override;

  // ---- operations ----
  void StartPublic();
  void Initialise();
  void CreateAttackList();
  void InvokeManager();
  void RotateToTarget();
  void UpdateVectors();
  void PickBehaviour();
  void Hover();
  void StrategicBackwards();
  void RotateThenForward();
  void RotateThenBackwards();
  void ShortDiagonalCross();
  void MediumDiagonalCross();
  void LongDiagonalCross();
  void ForcedCollision();
  void RestoreIdealRange();
  void BackwardsWhenHealthBelow40();
  void FleeWhenHealthBelow20();
  void ResetRotateXDegrees() { rotateXDegrees = false; }
  void StartForwardOverdrive();
  void ResetForcedCollisionMode();
  void PowerBasedOnIdealRange();
  void ReduceVelocity();
  float GetStartPower() const { return startPower; }
  void OverwriteStartPower(float inputPower) { startPower = inputPower; }

  // The craft's health fraction (1 without Health).
  float HealthFraction() const;
  // The burst length the shooting routine uses: `bulletBurst`, at least 1.
  int EffectiveBurst();

 private:
  Routine PushAwayNearbyRoutine();
  Routine AvoidPlayerCollisionsRoutine();
  Routine CheckmembersRoutine();
  Routine ShootManager();
  Routine ParticleEffects();
  Routine Flame();
  Routine Flame2();

  Body* MyBody() const;
  float Now() const;
  float Draw(float a, float b);
  void Log(const char* text);
  void RandomSide();
  // The common start of an aim-off pattern: power, aim-off, cancel, steer, log.
  void AimOffPattern(const char* name, float newPower, float angle, float resetAt,
                     float nextPassAt);
  void ComputeRingCapacities();
  void FireOnce();
  // One effect tick of a ring at a local offset; `withSound` also plays its sound source.
  void EffectStep(const TemplateRef& prefab, int& max, int& created, int& next,
                  std::vector<Ref<SceneObject>>& list, Ref<SceneObject>& last, Vec2 offset,
                  bool withSound);
  bool burstClampLogged_ = false;
  uint32_t targetMask_ = 0, pushMask_ = 0, friendlyMask_ = 0;
};

}  // namespace rk::game
