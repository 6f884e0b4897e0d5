/*
 * Brings the craft to life, picks its thrust and steers it. Start leads, directly or through a
 * wake-up object, to StartPublic, which sets up the state, makes the first InvokeManager pass and
 * then starts the routines. From there two timer chains run, InvokeManager for power and
 * RotateToTarget for torqueFactor, both working from distances that UpdateVectors refreshes. They
 * only store values; FixedUpdate turns these into forces at each physics step. CancelAll ends both
 * chains, so code that calls it must start them again.
 */
#include "game/ai/FlightPatterns.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ai/WakeUpObject.h"
#include "game/combat/Health.h"

namespace rk::game {

namespace {

constexpr float kLostCraftDistance = 1000.0f;

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

Body* FlightPatterns::MyBody() const {
  return object().Get<Body>();
}

float FlightPatterns::Now() const {
  return static_cast<float>(game().time().time());
}

float FlightPatterns::Draw(float a, float b) {
  return game().random().Range(a, b);
}

void FlightPatterns::Log(const char* text) {
  // The trace keeps the most recent entries only, so a long fight cannot grow it forever.
  constexpr size_t kTraceLength = 64;
  if (logList.size() >= kTraceLength) logList.erase(logList.begin());
  char power_text[32];
  std::snprintf(power_text, sizeof power_text, "%g", power);
  logList.push_back(std::string(text) + power_text);
  ++logCount;
}

float FlightPatterns::HealthFraction() const {
  Health* health = Health::Of(object());
  return health != nullptr ? health->percentageHealth : 1.0f;
}

void FlightPatterns::Start() {
  SceneObject* p = FindWithTag("Player");
  if (p == nullptr) return;  // no rocket: the craft stays inert
  player = p->ref();
  distanceToPlayer = Distance(Flat(transform().position()), Flat(p->transform().position()));
  // A far craft with a wake-up template sleeps under a wake-up object until the rocket comes
  // near; the wake-up object starts it then.
  if (wakeUpPrefab && distanceToPlayer > std::max(61.0f, approachRange) &&
      WakeUpObject::PutToSleep(*this, wakeUpPrefab, "FlightPatterns")) {
    return;
  }
  Schedule("StartPublic", 0.1f);
}

// The order matters: Initialise saves startPower, which InvokeManager scales, and the pattern list
// must exist before that pass may draw from it. A second call would scale the ranges again and
// append the patterns again.
void FlightPatterns::StartPublic() {
  Initialise();
  CreateAttackList();
  InvokeManager();
  if (!object().ActiveInHierarchy()) return;  // routines need an active object
  if (pushAwayNearby) StartRoutine(PushAwayNearbyRoutine());
  if (bulletPrefabToShoot) StartRoutine(ShootManager());
  if (avoidPlayerCollisions) StartRoutine(AvoidPlayerCollisionsRoutine());
  if (particlePrefab) StartRoutine(ParticleEffects());
  if (flamePrefab) StartRoutine(Flame());
  if (flame2Prefab) StartRoutine(Flame2());
  if (member1) StartRoutine(CheckmembersRoutine());
}

void FlightPatterns::Initialise() {
  if (!player) {
    if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  }
  if (!player) return;
  approachRange *= Draw(0.9f, 1.1f);
  chaseRange *= Draw(0.9f, 1.1f);
  shootRange *= Draw(0.9f, 1.1f);
  idealRange *= Draw(0.9f, 1.1f);
  backwardsRange *= Draw(0.9f, 1.1f);
  backwardsPower *= Draw(0.9f, 1.1f);
  startPower = power;
  startMaxVelocity = maxVelocity;
  pushAwayDistance *= pushAwayMultiplier;
  fastDelay = Wait(fastCheckInterval);
  mediumDelay = Wait(mediumCheckInterval);
  slowDelay = Wait(slowCheckInterval);
  if (PhysicsWorld* world = scene().physics()) {
    targetMask_ = world->LayerMask({"Player", "AlliedLife"});
    pushMask_ =
        world->LayerMask({"HostileLife", "PlanetColliders", "NeutralLife", "Player", "Shields",
                          "EnemyShields", "PlanetLife", "NeutralObjects", "HostileObjects",
                          "BuildingPartsNeutral", "BuildingPartsHostile", "PlanetObjects"});
    friendlyMask_ = world->LayerMask({"HostileLife", "BuildingPartsHostile", "EnemyShields"});
  }
  bulletShootInterval *= Draw(0.98f, 1.02f);
  ComputeRingCapacities();
  // -1 gives a random heading. Above -1 and below 998 the angle varies by up to 30 degrees either
  // way, so 90 becomes 60 to 120. Other values keep the rotation the craft already has.
  if (forcedStartAngle == -1.0f) {
    transform().SetRotation(static_cast<float>(game().random().Range(0, 360)));
  }
  if (forcedStartAngle > -1.0f && forcedStartAngle < 998.0f) {
    transform().SetRotation(forcedStartAngle + Draw(-30.0f, 30.0f));
  }
  initialised = true;
}

void FlightPatterns::CreateAttackList() {
  const std::pair<float, const char*> patterns[] = {
      {hover, "Hover"},
      {strategicBackwards, "StrategicBackwards"},
      {rotateThenForward, "RotateThenForward"},
      {rotateThenBackwards, "RotateThenBackwards"},
      {shortDiagonalCross, "ShortDiagonalCross"},
      {mediumDiagonalCross, "MediumDiagonalCross"},
      {longDiagonalCross, "LongDiagonalCross"},
      {forcedCollision, "ForcedCollision"},
      {restoreIdealRange, "RestoreIdealRange"},
  };
  // Both lists grow together, so one index gives a pattern's weight and the name PickBehaviour
  // schedules. Weights of 0 or less stay out because its draw loop could never accept them.
  for (const auto& [weight, name] : patterns) {
    if (weight > 0.0f) {
      attackPs.push_back(weight);
      attackFs.emplace_back(name);
    }
  }
}

void FlightPatterns::InvokeManager() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  if (distanceToPlayer > kLostCraftDistance) {
    // A craft lost far away comes back beside the rocket: 20-40 units to a random side and
    // 40-60 above or 0-20 below.
    float x = Draw(20.0f, 40.0f);
    float y = Draw(20.0f, 40.0f);
    if (Draw(0.0f, 1.0f) < 0.5f) x = -x;
    if (Draw(0.0f, 1.0f) < 0.5f) y = -y;
    transform().SetPosition(p->transform().position() + Vec3{x, y + 20.0f, 0.0f});
  }
  behaviourMode = "attack";
  const float d = distanceToCurrentTarget;
  // The tests run from far to near and the last match wins. With startPower 10, a chase share of
  // 0.8, chaseRange 50 and idealRange 20, a distance of 40 gives 8 and one of 15 gives 0, unless a
  // forced collision is under way.
  if (d > approachRange) power = neutralPercentagePower * startPower;
  if (d < approachRange) power = approachPercentagePower * startPower;
  if (d < chaseRange) power = chasePercentagePower * startPower;
  if (d < idealRange && !forcedCollsionMode) power = 0.0f;
  // Drops older timers so that chains do not pile up. RotateToTarget follows at once because its
  // own chain was cancelled too, and the health modes come later because they schedule their next
  // pass themselves.
  CancelAll();
  RotateToTarget();
  idle = true;
  if (backwardsWhenHealthBelow40) BackwardsWhenHealthBelow40();
  if (fleeWhenHealthBelow20) FleeWhenHealthBelow20();
  if (idle && distanceToPlayer < shootRange) {
    // Having once come within shooting range, the craft keeps chasing: the raised limits cover
    // distances up to 9997, with the approach limit still the larger.
    approachRange = 9998.0f;
    chaseRange = 9997.0f;
    PickBehaviour();
  }
  if (distanceToPlayer > approachRange) {
    Schedule("InvokeManager", 1.0f);
  } else if (idle) {
    // A drawn pattern runs first and cancels this pass, so it matters when there was nothing to
    // draw. With idle cleared, the health mode's own timer brings the next pass.
    Schedule("InvokeManager", 0.2f);
  }
}

void FlightPatterns::UpdateVectors() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  const Vec2 self = Flat(transform().position());
  distanceToPlayer = Distance(Flat(p->transform().position()), self);
  const float now = Now();
  if (now >= lastColliderCheck_CT + 1.0f) {
    std::vector<Collider*> found;
    if (PhysicsWorld* world = scene().physics()) {
      found = world->OverlapCircle(self, shootRange, targetMask_);
    }
    // A fleeing craft keeps its target; the search still counts as done.
    if (behaviourMode == "attack") {
      if (!currentTarget) currentTarget = player;
      const float r = Draw(0.0f, 1.0f);
      if (r < 0.2f && !found.empty() && distanceToPlayer < 2.0f * shootRange) {
        float best = 999.0f;
        SceneObject* nearest = nullptr;
        for (Collider* c : found) {
          SceneObject& o = c->object();
          const float dist = Distance(Flat(o.transform().position()), self);
          if (dist < best) {
            best = dist;
            nearest = &o;
          }
        }
        if (nearest != nullptr) currentTarget = nearest->ref();
      }
    }
    lastColliderCheck_CT = now;
  }
  if (!currentTarget) currentTarget = player;
  SceneObject& target = *currentTarget.get();
  previousTargetPosition = targetPositionToRemember;
  targetPositionToRemember = target.transform().position();
  Vec3 motion = targetPositionToRemember - previousTargetPosition;
  if (bulletSpeed == 0.0f) bulletSpeed = 1.0f;
  // Motion is the target's shift since the last call, so after a gap of more than 0.1 s the lead
  // is dropped. Otherwise the lead is motion times 2.5 / bulletSpeed: a shift of 0.4 at speed 10
  // gives 0.1.
  if (now - vectorsLastUpdated > 0.1f) motion = Vec3{0.0f, 0.0f, 0.0f};
  vectorsLastUpdated = now;
  const Vec3 predicted = targetPositionToRemember + motion * (5.0f * 0.5f / bulletSpeed);
  distanceToCurrentTarget = Distance(self, Flat(predicted));
}

void FlightPatterns::RotateToTarget() {
  UpdateVectors();
  if (!player) return;
  SceneObject* target = currentTarget.get();
  if (target != nullptr && distanceToCurrentTarget < approachRange) {
    const Vec2 heading = transform().Right();
    Vec2 toTarget = Flat(target->transform().position()) - Flat(transform().position());
    // A fleeing craft steers away from what it flees from, so its full thrust opens the gap.
    if (behaviourMode == "flee") toTarget = -1.0f * toTarget;
    const float angle = SignedAngle(heading, toTarget);
    currentTargetAngleDifference = angle;
    if (wiggleDuringBackwards && power < 0.0f) {
      // One offset lasts for wiggleDuration passes: at 3 the count goes 1, 2, 3 and back to 0, and
      // the next pass draws anew.
      if (wiggleCount == 0) {
        wiggleOffset = Draw(-45.0f, 45.0f);
        wiggleDuration = game().random().Range(1, 10);
      }
      ++wiggleCount;
      if (wiggleCount >= wiggleDuration) wiggleCount = 0;
      currentTargetAngleDifference = angle + wiggleOffset;
    }
    if (rotateXDegrees) currentTargetAngleDifference = angle + rotateXDegreesSign * angleXDegrees;
    const float d = currentTargetAngleDifference;
    const float m = MyBody() != nullptr ? MyBody()->Mass() : 1.0f;
    const float s = d < 0.0f ? -0.05f : 0.05f;
    const float m2 = m * m;
    // Errors up to 3 degrees give no torque, and max keeps the root's argument from going
    // negative. With torquePower 4 and mass 1, 19 degrees off gives 0.05 * sqrt(4 * 16) = 0.4;
    // mass 2 gives 1.6, as the torque grows with the mass squared.
    torqueFactor = s * std::sqrt(torquePower * std::max(0.0f, std::fabs(d) - 3.0f) * m2 * m2);
    // Half power while turning hard towards the rocket; a fleeing craft turning away keeps
    // its full thrust.
    if (d > 45.0f && power > 0.0f && target == player.get() && behaviourMode != "flee") {
      power = startPower * 0.5f;
    }
  }
  // Outside chaseRange steering repeats at the slow interval; inside it, after 0.2 s when more
  // than 10 degrees off and 0.5 s otherwise.
  float delay = slowCheckInterval;
  if (distanceToPlayer < chaseRange) {
    approachRange = 9998.0f;
    delay = std::fabs(currentTargetAngleDifference) > 10.0f ? 0.2f : 0.5f;
  }
  Schedule("RotateToTarget", delay);
}

void FlightPatterns::FixedUpdate() {
  if (!player || !initialised || !(distanceToPlayer < approachRange)) return;
  Body* body = MyBody();
  if (body == nullptr) return;
  body->AddTorque(torqueFactor);
  body->AddForce(pushAwayForce);
  // Only the thrust stops at maxVelocity; torque and repulsion still act, and nothing here slows a
  // faster craft. A negative power pushes it backwards.
  if (Length(body->Velocity()) < maxVelocity) body->AddForceLocal({power, 0.0f});
}

}  // namespace rk::game
