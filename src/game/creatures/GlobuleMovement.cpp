/*
 * Runs the creature on timers that reschedule themselves and write shared fields, plus a physics
 * step that reads those fields. Start either leaves a wake-up marker or schedules StartPublic,
 * which randomises the start values and launches the steering, shooting and separation chains.
 * RotateToTarget refreshes target and distances through UpdateVectors, then sets speed and
 * torqueFactor; PushAwayNearby sets pushAwayForce; FixedUpdate applies these until they are next
 * written. ShootBullet relies on the distance and angle left by the latest steering tick. Once the
 * rocket is gone each chain ends, because it returns before rescheduling.
 */
#include "game/creatures/GlobuleMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animation.h"
#include "game/components/PartnerFields.h"
#include "game/components/Utils.h"
#include "game/creatures/GlobuleBullet.h"

namespace rk::game {

namespace {
Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}
}  // namespace

float GlobuleMovement::Now() const {
  return static_cast<float>(game().time().time());
}

void GlobuleMovement::Start() {
  SceneObject* p = FindWithTag("Player");
  if (p == nullptr) return;  // inert without a rocket
  player = p->ref();
  distanceToPlayer = Distance(Flat(p->transform().position()), Flat(transform().position()));
  // The marker branch sets no timer, so the globule stays inert until StartPublic is called from
  // outside. The threshold is the larger of 61 and playerAttractionRange: with the default 30, a
  // globule 50 away starts by itself and one 70 away sleeps.
  if (wakeUpPrefab && distanceToPlayer > std::max(61.0f, playerAttractionRange)) {
    SceneObject* marker = Instantiate(wakeUpPrefab, transform().position(),
                                      wakeUpPrefab.get()->transform().rotation());
    if (marker != nullptr) {
      PartnerFields::WriteObject(*marker, "WakeUpObject", "objectToWakeUp", &object());
      PartnerFields::WriteString(*marker, "WakeUpObject", "componentToCall", "GlobuleMovement");
    }
    return;
  }
  Schedule("StartPublic", 0.1f);
}

// Must take effect only once: a second pass would scale chaseSpeed and the ranges again and start
// a second set of timer chains.
void GlobuleMovement::StartPublic() {
  if (behaviourStarted) return;  // a wake-up marker and the own timer may both call it
  behaviourStarted = true;
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  // Kept because RotateToTarget overwrites rotationSpeed and needs the initial value to restore
  // it.
  startRotationSpeed = rotationSpeed;
  Random& random = game().random();
  // Any negative forcedStartAngle means a random heading; 0 is a valid forced angle.
  transform().SetRotation(forcedStartAngle >= 0.0f ? forcedStartAngle
                                                   : static_cast<float>(random.Range(0, 360)));
  if (auto* animation = object().FindInChildren<Animation>()) {
    animation->Advance(random.Range(0.0f, 1.0f));
  }
  // Makes the members of a group differ. The fields themselves are overwritten, so later code sees
  // the scaled values: an attackRange of 7 ends up between 6.3 and 7.7.
  chaseSpeed *= random.Range(0.9f, 1.1f);
  attackRange *= random.Range(0.9f, 1.1f);
  stationaryRange *= random.Range(0.8f, 1.2f);
  if (PhysicsWorld* world = scene().physics()) {
    targetMask_ = world->LayerMask({"Player", "AlliedLife"});
    pushMask_ =
        world->LayerMask({"HostileLife", "PlanetColliders", "NeutralLife", "Player", "Shields",
                          "EnemyShields", "PlanetLife", "NeutralObjects", "HostileObjects",
                          "BuildingPartsNeutral", "BuildingPartsHostile", "PlanetObjects"});
  }
  // UpdateVectors does not reschedule itself; after this single call it runs as part of
  // RotateToTarget.
  Schedule("UpdateVectors", 1.0f);
  Schedule("ShootBullet", 1.0f + random.Range(0.0f, 1.0f));
  Schedule("RotateToTarget", 1.0f);
  Schedule("PushAwayNearby", 1.0f);
}

// Refreshes the distances on each call but searches for colliders at most once a second. The
// search replaces the target only while that is the rocket, so an ally once chosen is kept until
// it is gone. While the rocket exists currentTarget is not left empty, which lets RotateToTarget
// dereference it after checking player alone.
void GlobuleMovement::UpdateVectors() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  const Vec2 self = Flat(transform().position());
  distanceToPlayer = Distance(Flat(p->transform().position()), self);
  const float now = Now();
  if (now >= lastColliderCheck_CT + 1.0f) {
    std::vector<Collider*> found;
    if (PhysicsWorld* world = scene().physics()) {
      found = world->OverlapCircle(self, attackRange, targetMask_);
    }
    if (!currentTarget) {
      currentTarget = player;
    } else if (currentTarget.get() == p && !found.empty() &&
               distanceToPlayer < 2.0f * attackRange) {
      float best = 1.0e9f;
      SceneObject* nearest = nullptr;
      for (Collider* c : found) {
        SceneObject& o = c->object();
        const float d = Distance(Flat(o.transform().position()), self);
        if (d < best) {
          best = d;
          nearest = &o;
        }
      }
      if (nearest != nullptr) currentTarget = nearest->ref();
    }
    lastColliderCheck_CT = now;
  }
  if (!currentTarget) currentTarget = player;
  distanceToCurrentTarget = Distance(Flat(currentTarget.get()->transform().position()), self);
}

void GlobuleMovement::RotateToTarget() {
  UpdateVectors();
  SceneObject* p = player.get();
  if (p == nullptr) return;
  if (distanceToCurrentTarget < playerAttractionRange) {
    const Vec2 to = Utils::UnitVector(Flat(currentTarget.get()->transform().position()) -
                                      Flat(transform().position()));
    currentTargetAngleDifference = SignedAngle(transform().Right(), to);
    const float m = object().body != nullptr ? object().body->Mass() : 1.0f;
    // The torque comes to 0.05 * m * m * sqrt(rotationSpeed * off), signed towards the target,
    // with a dead zone of 2 degrees. At mass 1 and rotationSpeed 1, a target 38 degrees off gives
    // off = 36 and a torque of 0.3; one 1.5 degrees off gives 0.
    const float s = currentTargetAngleDifference < 0.0f ? -0.05f : 0.05f;
    const float off = std::max(0.0f, std::fabs(currentTargetAngleDifference) - 2.0f);
    torqueFactor = s * std::sqrt(rotationSpeed * off * m * m * m * m);
    // The nested tests expect stationaryRange < chaseRange < playerAttractionRange. With the
    // default ranges a target 20 away gives wanderSpeed, one 8 away chaseSpeed and one 3 away no
    // thrust.
    speed = wanderSpeed;
    if (distanceToCurrentTarget < chaseRange) {
      speed = chaseSpeed;
      if (distanceToCurrentTarget < stationaryRange) speed = 0.0f;
    }
  } else {
    speed = 0.0f;
  }
  // The torque above has already used the old rotationSpeed, so a halving here acts on the next
  // tick, where the square root makes it about 0.71 of the torque. Restoring the start value first
  // keeps repeated halvings from adding up.
  rotationSpeed = startRotationSpeed;
  // A target well off to the left (counter-clockwise) makes it slow down to turn; 45 degrees
  // itself counts as well off.
  if (currentTargetAngleDifference >= 45.0f && currentTarget.get() == p) {
    speed *= 0.5f;
    rotationSpeed = 0.5f * startRotationSpeed;
  }
  // Coming this close widens the attraction range for good, as nothing here narrows it again.
  // Steering then ticks faster while the heading is more than 10 degrees off.
  if (distanceToPlayer < chaseRange) {
    playerAttractionRange = 9998.0f;
    Schedule("RotateToTarget", std::fabs(currentTargetAngleDifference) > 10.0f ? 0.2f : 0.5f);
  } else {
    Schedule("RotateToTarget", 1.0f);
  }
}

// Here speed is a force along the globule's own x axis, not a velocity, so the body's mass and
// drag decide how fast it really swims.
void GlobuleMovement::FixedUpdate() {
  if (!behaviourStarted || !player || distanceToPlayer >= playerAttractionRange) return;
  Body* body = object().body;
  if (body == nullptr) return;
  body->AddForceLocal({speed, 0.0f});
  body->AddTorque(torqueFactor);
  body->AddForce(pushAwayForce);
}

void GlobuleMovement::PushAwayNearby() {
  if (!player) return;
  // Cleared before the range test, so a globule that has left the chase range does not keep its
  // last push.
  pushAwayForce = {0.0f, 0.0f};
  if (distanceToPlayer >= chaseRange) {
    Schedule("PushAwayNearby", 1.0f);
    return;
  }
  const Vec2 self = Flat(transform().position());
  pushAwayColliders.clear();
  if (PhysicsWorld* world = scene().physics()) {
    pushAwayColliders = world->OverlapCircle(self, pushAwayDistance, pushMask_);
  }
  const size_t n = pushAwayColliders.size();
  // The query can return the globule's own collider, so a single hit does not count as a
  // neighbour.
  if (n > 1) {
    Vec2 sum{0.0f, 0.0f};
    float nearest = 999.0f;
    for (Collider* c : pushAwayColliders) {
      SceneObject& o = c->object();
      const Vec2 at = Flat(o.transform().position());
      sum += at;
      if (&o != &object()) nearest = std::min(nearest, Distance(at, self));
    }
    // The push points away from the mean position of the hits and grows with closeness, mass and
    // current speed. With pushAwayDistance 3, mass 1, at rest at (0, 0) and a neighbour at (2, 0),
    // the centre is (1, 0), nearest is 2 and the force is (-1, 0).
    const Vec2 centre = sum / static_cast<float>(n);
    if (nearest < pushAwayDistance) {
      Body* body = object().body;
      const float m = body != nullptr ? body->Mass() : 1.0f;
      const float v = body != nullptr ? Length(body->Velocity()) : 0.0f;
      pushAwayForce = (self - centre) * (pushAwayDistance - nearest) * m * (v + 2.0f) * 0.5f;
    }
  }
  pushAwayColliders.clear();
  Schedule("PushAwayNearby", n > 1 ? 0.04f : 0.2f);
}

void GlobuleMovement::ShootBullet() {
  if (!currentTarget) currentTarget = player;
  SceneObject* target = currentTarget.get();
  if (!player || target == nullptr) return;
  if (distanceToCurrentTarget < attackRange && std::fabs(currentTargetAngleDifference) < 30.0f &&
      target->InLoadedScene()) {
    playerAttractionRange = 9998.0f;
    if (SceneObject* prefab = globuleBulletPrefab.get()) {
      const Vec2 offset = Rotate({bulletSpawnOffset, 0.0f}, transform().rotation());
      SceneObject* bullet =
          Instantiate(globuleBulletPrefab, transform().position() + Vec3{offset.x, offset.y, 0.0f},
                      prefab->transform().rotation());
      if (bullet != nullptr) {
        bulletInstance = bullet->ref();
        if (auto* gb = bullet->Get<GlobuleBullet>()) {
          gb->bulletTarget = currentTarget;
          // Scaled from the template's value: every bubble is a fresh clone of it.
          if (const auto* authored = prefab->Get<GlobuleBullet>()) {
            gb->damagePoints = authored->damagePoints * bulletDamageScale;
          }
        }
        if (auto* sound = object().Get<SoundSource>()) sound->Play();
      }
    }
  }
  // A burst size below 1 would never reach its pause.
  const int burst = std::max(1, bulletBurst);
  // The counter advances on each call that gets this far, whether or not a bullet left. With
  // bulletBurst 3 it runs 1, 2, 3, 1, so by default the waits are 0.5, 0.5 and then 1.5 s. With a
  // burst of 1 the pause is part of each wait.
  bulletBurstI = bulletBurstI + 1 > burst ? 1 : bulletBurstI + 1;
  if (distanceToCurrentTarget <= 1.2f * attackRange) {
    Schedule("ShootBullet",
             bulletBurstI < burst ? shootInterval : shootInterval + bulletBurstPause);
  } else {
    bulletBurstI = 1;
    Schedule("ShootBullet", 2.0f);
  }
}

// The names passed to Schedule above are registered here as operations, so a renamed method must
// be changed in both places.
RK_REGISTER_COMPONENT(GlobuleMovement, [](rk::TypeBuilder<GlobuleMovement>& t) {
  t.Field("wakeUpPrefab", &GlobuleMovement::wakeUpPrefab);
  t.Field("wanderSpeed", &GlobuleMovement::wanderSpeed);
  t.Field("chaseSpeed", &GlobuleMovement::chaseSpeed);
  t.Field("playerAttractionRange", &GlobuleMovement::playerAttractionRange);
  t.Field("chaseRange", &GlobuleMovement::chaseRange);
  t.Field("attackRange", &GlobuleMovement::attackRange);
  t.Field("stationaryRange", &GlobuleMovement::stationaryRange);
  t.Field("rotationSpeed", &GlobuleMovement::rotationSpeed);
  t.Field("globuleBulletPrefab", &GlobuleMovement::globuleBulletPrefab);
  t.Field("shootInterval", &GlobuleMovement::shootInterval);
  t.Field("bulletDamageScale", &GlobuleMovement::bulletDamageScale);
  t.Field("bulletBurst", &GlobuleMovement::bulletBurst);
  t.Field("bulletBurstPause", &GlobuleMovement::bulletBurstPause);
  t.Field("forcedStartAngle", &GlobuleMovement::forcedStartAngle);
  t.Field("pushAwayDistance", &GlobuleMovement::pushAwayDistance);
  t.Field("bulletSpawnOffset", &GlobuleMovement::bulletSpawnOffset);
  t.Field("speed", &GlobuleMovement::speed);
  t.Field("distanceToPlayer", &GlobuleMovement::distanceToPlayer);
  t.Field("currentTarget", &GlobuleMovement::currentTarget);
  t.Field("bulletBurstI", &GlobuleMovement::bulletBurstI);
  t.Operation("StartPublic", &GlobuleMovement::StartPublic);
  t.Operation("UpdateVectors", &GlobuleMovement::UpdateVectors);
  t.Operation("RotateToTarget", &GlobuleMovement::RotateToTarget);
  t.Operation("ShootBullet", &GlobuleMovement::ShootBullet);
  t.Operation("PushAwayNearby", &GlobuleMovement::PushAwayNearby);
});

}  // namespace rk::game
