// The timed routines of Assistant: the guns, the repulsion from the nearest neighbour and the
// two exhaust flames.
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/components/InstanceRing.h"
#include "game/components/Utils.h"
#include "game/equipment/Assistant.h"

namespace rk::game {

namespace {

constexpr int kDroneProjectileLayer = 20;
// From this distance to the rocket on, PushAwayNearby skips its neighbour search and checks again
// after slowDelay.
constexpr float kFarFromRocket = 40.0f;

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

// Expects ShotCheck to have set actualBulletDirection, which gives both the bullet's rotation and
// its path. The bullet first takes over the drone's own velocity, then gets an impulse. The
// impulse is scaled by the bullet's mass, so the speed gained does not depend on it: bulletSpeed
// 0.5 with randomFactor 1 adds 25 along the aim.
void Assistant::LaunchBullet(const TemplateRef& prefab, Vec3 offset, float randomFactor,
                             Ref<SceneObject>& instance) {
  Body* own = MyBody();
  const Vec2 velocity = own != nullptr ? own->Velocity() : Vec2{0.0f, 0.0f};
  SceneObject* bullet =
      Instantiate(prefab, transform().position() + offset, Utils::Angle(actualBulletDirection));
  // A failed creation leaves the previous instance and the shot count as they were.
  if (bullet == nullptr) return;
  instance = bullet->ref();
  bullet->SetLayer(kDroneProjectileLayer);
  if (Body* b = bullet->Get<Body>()) {
    b->SetVelocity(velocity);
    b->AddImpulse(actualBulletDirection * (b->Mass() * 50.0f * bulletSpeed * randomFactor));
  }
  ++shotsFired;
}

void Assistant::ShotCheck() {
  // Both limits are strict, so a target exactly at shootRange or shootMaxAngle is not fired at.
  if (TargetIsPlayer() || !(distanceToCurrentTarget < shootRange) ||
      !(currentTargetAngleDifference < shootMaxAngle)) {
    return;
  }
  // The gun offset is given in the drone's own frame and has to turn with it to stay at the
  // muzzle.
  const Vec2 offset = Rotate(Vec2{bulletOffsetX, bulletOffsetY}, transform().rotation());
  bulletSpawnOffsetXY = Vec3{offset.x, offset.y, 0.0f};
  // Both guns fire along the drone's nose, not at the target itself, which is why the angle was
  // checked above.
  actualBulletDirection = transform().Right();
  PhysicsWorld* world = scene().physics();
  // Without a first bullet template neither gun fires, even if the second has one.
  if (world == nullptr || !bulletPrefabToShoot) return;
  // Both rays start at the first gun's muzzle and reach as far as the target's distance, so a
  // friend well behind the target does not hold the shot back.
  const Vec2 origin = Flat(transform().position()) + offset;
  // A hostile must be on the line of fire and no friend (rocket, shield ring, drone).
  const bool hostileInLine =
      world->Raycast(origin, actualBulletDirection, distanceToCurrentTarget, lineHostileMask_)
          .has_value();
  const bool friendInLine =
      world->Raycast(origin, actualBulletDirection, distanceToCurrentTarget, lineFriendMask_)
          .has_value();
  if (!hostileInLine || friendInLine) return;
  LaunchBullet(bulletPrefabToShoot, bulletSpawnOffsetXY, 1.0f, bulletSpawnInstance);
  // The second gun relies on the first gun's line check and has no rays of its own. Its impulse
  // varies by up to a tenth either way.
  if (bullet2PrefabToShoot) {
    const Vec2 o2 = Rotate(Vec2{bullet2OffsetX, bullet2OffsetY}, transform().rotation());
    bullet2SpawnOffsetXY = Vec3{o2.x, o2.y, 0.0f};
    LaunchBullet(bullet2PrefabToShoot, bullet2SpawnOffsetXY, Draw(0.9f, 1.1f),
                 bullet2SpawnInstance);
  }
}

// Runs until the player reference is empty. With bulletBurst 3 the counter goes 1, 2, 3: checks
// are two intervals apart, and after the third bulletBurstPause is added. The counter advances on
// each check, whether or not ShotCheck fired.
Routine Assistant::ShootManager() {
  while (player) {
    ShotCheck();
    co_await Wait(bulletShootInterval);
    bulletBurstI = bulletBurstI + 1 > bulletBurst ? 1 : bulletBurstI + 1;
    // The burst rhythm goes on a little beyond firing range, up to 12 for a shootRange of 10.
    // Farther out the burst restarts and checks slow down.
    if (distanceToCurrentTarget <= 1.2f * shootRange) {
      if (bulletBurstI < bulletBurst) co_await Wait(bulletShootInterval);
      if (bulletBurstI == bulletBurst) co_await Wait(bulletShootInterval + bulletBurstPause);
    } else {
      bulletBurstI = 1;
      co_await slowDelay;
    }
  }
}

Routine Assistant::PushAwayNearby() {
  // These raw pointers are used only up to the next co_await, since a collider may be gone when
  // the routine resumes. What other methods need is kept as Ref in pushAwayColliders.
  std::vector<Collider*> found;
  while (player) {
    pushAwayForce = Vec2{0.0f, 0.0f};
    if (distanceToPlayer >= kFarFromRocket) {
      co_await slowDelay;
      continue;
    }
    const Vec2 self = Flat(transform().position());
    found.clear();
    if (PhysicsWorld* world = scene().physics()) {
      found = world->OverlapCircle(self, pushAwayDistance, pushMask_);
    }
    pushAwayColliders.clear();
    for (Collider* c : found) pushAwayColliders.push_back(Ref<Collider>(c));
    // A single hit may be just the drone's own collider, which the loop below skips.
    if (found.size() >= 2) {
      float nearest = 999.0f;
      Vec2 nearestAt{0.0f, 0.0f};
      for (Collider* c : found) {
        if (&c->object() == &object()) continue;
        const Vec2 at = Flat(c->object().transform().position());
        const float d = Distance(at, self);
        if (d < nearest) {
          nearest = d;
          nearestAt = at;
        }
      }
      // An object's centre can lie outside the circle that its collider touches. Without this test
      // the factor below would turn negative and pull the drone towards it. It also covers the
      // case where no neighbour was found and nearest is still 999.
      if (nearest < pushAwayDistance) {
        Body* body = MyBody();
        const float mass = body != nullptr ? body->Mass() : 1.0f;
        const float speed = body != nullptr ? Length(body->Velocity()) : 0.0f;
        // The offset vector is not normalised, so the force is zero at both zero distance and
        // pushAwayDistance and peaks halfway. With range 3, mass 1 and speed 2, a distance of 1.5
        // gives 1.5 * 1.5 * 4 = 9, a distance of 1 gives 8.
        pushAwayForce = (self - nearestAt) * ((pushAwayDistance - nearest) * mass * (speed + 2.0f));
      }
      co_await fastDelay;
    } else {
      co_await mediumDelay;
    }
  }
  // Leaves no stale push behind once the routine ends.
  pushAwayForce = Vec2{0.0f, 0.0f};
}

// The ring object lives for this call only; its counters and list are the caller's members, passed
// by reference so that they carry over to the next puff.
void Assistant::FlameStep(const TemplateRef& prefab, int& max, int& created, int& next,
                          std::vector<Ref<SceneObject>>& list, Ref<SceneObject>& last,
                          Vec2 offset) {
  const Vec2 o = Rotate(offset, transform().rotation());
  InstanceRing ring(max, created, next, list);
  if (SceneObject* shown =
          ring.PlayEffect(*this, prefab, transform().position() + Vec3{o.x, o.y, 0.0f}, true)) {
    last = shown->ref();
  }
}

void Assistant::Flame() {
  if (!player) return;
  if (!pushAwayColliders.empty()) {
    // Thins out the exhaust in a crowd: the flame needs a value below 1, so four colliders nearby
    // let about one puff in four through if the draw is even.
    colliderDependentChance = Draw(0.0f, static_cast<float>(pushAwayColliders.size()));
  }
  Body* body = MyBody();
  const float speed = body != nullptr ? Length(body->Velocity()) : 0.0f;
  if (std::fabs(power) > 0.2f && speed > 1.0f && colliderDependentChance < 1.0f &&
      game().quality().level() >= 1) {
    FlameStep(flamePrefab, flameInstanceMax, flameInstanceI, flameInstanceJ, flameInstanceList,
              flameInstance, {flameOffsetX, flameOffsetY});
  }
  Schedule("Flame", flameInterval);
}

// Re-arms itself like Flame, but starts at a lower speed and makes no draw: it reuses the
// colliderDependentChance that Flame last drew.
void Assistant::Flame2() {
  if (!player) return;
  Body* body = MyBody();
  const float speed = body != nullptr ? Length(body->Velocity()) : 0.0f;
  if (std::fabs(power) > 0.2f && speed > 0.3f && colliderDependentChance < 1.0f &&
      game().quality().level() >= 1) {
    FlameStep(flame2Prefab, flame2InstanceMax, flame2InstanceI, flame2InstanceJ, flame2InstanceList,
              flame2Instance, {flame2OffsetX, flame2OffsetY});
  }
  Schedule("Flame2", flame2Interval);
}

}  // namespace rk::game
