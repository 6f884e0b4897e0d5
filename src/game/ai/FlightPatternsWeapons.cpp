// The non-steering routines of FlightPatterns: bursts from one or two guns when the line of
// fire is free of friendly craft, and the particle effect and two exhaust flames. Bullets
// and effects come from fixed-capacity instance rings, so a long fight creates a bounded
// number of objects.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/FlightPatterns.h"
#include "game/combat/ProjectileDamage.h"
#include "game/components/InstanceRing.h"
#include "game/components/Partners.h"
#include "game/components/Utils.h"

namespace rk::game {

namespace {

constexpr int kHostileProjectileLayer = 20;
constexpr int kLargestRing = 256;
constexpr float kSmallestEffectInterval = 0.02f;

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

float LifetimeOf(const TemplateRef& prefab) {
  SceneObject* root = prefab.get();
  if (root == nullptr) return 0.0f;
  ParticleSystem* emitter = root->FindInChildren<ParticleSystem>(true);
  return emitter != nullptr ? emitter->StartLifetimeMax() : 0.0f;
}

}  // namespace

void FlightPatterns::ComputeRingCapacities() {
  // A template speed of 0 means 1 (the steering does the same); the ring sizes must use
  // the speed the bullets will fly with, and 1 / 0 has no integer value.
  if (bulletSpeed == 0.0f) bulletSpeed = 1.0f;
  if (bulletPrefabToShoot) {
    const double raw = 1.0 / (static_cast<double>(bulletSpeed) * bulletShootInterval);
    // At least one slot: a craft whose bullets outlast the ring still fires, reusing it.
    int capacity = std::isfinite(raw) && raw > 0.0
                       ? static_cast<int>(std::min(raw, static_cast<double>(kLargestRing)))
                       : kLargestRing;
    capacity = std::max(1, capacity);
    if (Partners::Find(*bulletPrefabToShoot.get(), "Missile") != nullptr) capacity *= 3;
    bulletInstanceMax = capacity;
    bulletInstance2Max = capacity;
  }
  auto effect = [this](const TemplateRef& prefab, float& interval, const char* name) {
    if (!prefab) return 0;
    if (!(interval >= kSmallestEffectInterval)) {
      game().log().Line(std::string("FlightPatterns: ") + name + " " + std::to_string(interval) +
                        " raised to " + std::to_string(kSmallestEffectInterval));
      interval = kSmallestEffectInterval;
    }
    const float capacity = LifetimeOf(prefab) * (1.0f / interval);
    return static_cast<int>(std::min(capacity, static_cast<float>(kLargestRing)));
  };
  particleInstanceMax = effect(particlePrefab, particleInterval, "particleInterval");
  flameInstanceMax = effect(flamePrefab, flameInterval, "flameInterval");
  flame2InstanceMax = effect(flame2Prefab, flame2Interval, "flame2Interval");
}

int FlightPatterns::EffectiveBurst() {
  if (bulletBurst >= 1) return bulletBurst;
  // A burst below one shot would never wait between passes; it is one shot.
  if (!burstClampLogged_) {
    game().log().Line("FlightPatterns: bulletBurst " + std::to_string(bulletBurst) +
                      " treated as 1");
    burstClampLogged_ = true;
  }
  return 1;
}

void FlightPatterns::FireOnce() {
  if (auto* sound = object().Get<SoundSource>()) sound->Play();
  Body* body = MyBody();
  const Vec2 craftVelocity = body != nullptr ? body->Velocity() : Vec2{0.0f, 0.0f};
  const Vec3 at = transform().position();
  const float rotation = Utils::Angle(actualBulletDirection);
  // Both guns share the ring's position: the second list fills and turns with the main one.
  InstanceRing main(bulletInstanceMax, bulletInstanceI, bulletInstanceJ, bulletInstanceList);
  bulletInstance =
      main.NextProjectile(*this, bulletPrefabToShoot, at + bulletSpawnOffsetXY, rotation);
  if (bullet2PrefabToShoot) {
    const Vec2 o2 = Rotate(Vec2{bullet2OffsetX, bullet2OffsetY}, transform().rotation());
    bullet2SpawnOffsetXY = Vec3{o2.x, o2.y, 0.0f};
    InstanceRing second(bulletInstance2Max, bulletInstance2I, bulletInstance2J,
                        bulletInstance2List);
    bulletInstance2 =
        second.NextProjectile(*this, bullet2PrefabToShoot, at + bullet2SpawnOffsetXY, rotation);
  }
  auto launch = [&](SceneObject* bullet, const TemplateRef& prefab) {
    if (bullet == nullptr) return;
    bullet->SetLayer(kHostileProjectileLayer);
    ScaleProjectileDamage(*bullet, prefab, bulletDamageScale);
    Body* b = bullet->Get<Body>();
    if (b == nullptr) return;
    b->SetVelocity(craftVelocity);
    // An impulse of mass x 50 x speed: every bullet leaves at 50 x bulletSpeed (x a small
    // random factor) relative to the craft, whatever its mass.
    b->AddImpulse(actualBulletDirection * (b->Mass() * 50.0f * bulletSpeed * Draw(0.9f, 1.1f)));
    ++shotsFired;
  };
  launch(bulletInstance.get(), bulletPrefabToShoot);
  if (bullet2PrefabToShoot) launch(bulletInstance2.get(), bullet2PrefabToShoot);
}

Routine FlightPatterns::ShootManager() {
  while (player) {
    // A fleeing craft holds fire: its steering angle is taken against the reversed direction
    // to its target, so the shot check would pass while its guns point away from the rocket.
    if (distanceToCurrentTarget < shootRange && currentTargetAngleDifference < shootMaxAngle &&
        !rotateXDegrees && behaviourMode != "flee") {
      const Vec2 offset = Rotate(Vec2{bulletOffsetX, bulletOffsetY}, transform().rotation());
      bulletSpawnOffsetXY = Vec3{offset.x, offset.y, 0.0f};
      actualBulletDirection = transform().Right();
      visionIsBlocked = false;
      if (PhysicsWorld* world = scene().physics()) {
        visionIsBlocked =
            world
                ->Raycast(Flat(transform().position()) + offset, actualBulletDirection,
                          distanceToCurrentTarget, friendlyMask_)
                .has_value();
      }
      if (!visionIsBlocked) FireOnce();
    }
    const int burst = EffectiveBurst();
    bulletBurstI = bulletBurstI + 1 > burst ? 1 : bulletBurstI + 1;
    if (distanceToCurrentTarget <= 1.2f * shootRange && !visionIsBlocked) {
      if (bulletBurstI < burst) {
        co_await Wait(bulletShootInterval);
      } else if (bulletBurstI == burst) {
        co_await Wait(bulletShootInterval + bulletBurstPause);
      }
    } else {
      bulletBurstI = 1;
      co_await slowDelay;
    }
  }
}

void FlightPatterns::EffectStep(const TemplateRef& prefab, int& max, int& created, int& next,
                                std::vector<Ref<SceneObject>>& list, Ref<SceneObject>& last,
                                Vec2 offset, bool withSound) {
  const Vec2 o = Rotate(offset, transform().rotation());
  InstanceRing ring(max, created, next, list);
  const int before = created;
  SceneObject* shown =
      ring.PlayEffect(*this, prefab, transform().position() + Vec3{o.x, o.y, 0.0f}, true);
  if (created != before && !list.empty()) last = list.back();
  if (shown != nullptr && withSound) {
    if (auto* sound = shown->Get<SoundSource>()) sound->Play();
  }
}

Routine FlightPatterns::ParticleEffects() {
  while (player && particlePrefab) {
    if (distanceToPlayer < 40.0f && game().quality().level() >= 2) {
      EffectStep(particlePrefab, particleInstanceMax, particleInstanceI, particleInstanceJ,
                 particleInstanceList, particleInstance, {particleOffsetX, particleOffsetY}, false);
    }
    if (distanceToPlayer < chaseRange) {
      co_await Wait(particleInterval * Draw(0.7f, 1.2f));
    } else {
      co_await slowDelay;
    }
  }
}

Routine FlightPatterns::Flame() {
  while (player && flamePrefab) {
    // In a crowd the flame shows about once in n ticks (n colliders nearby, own included).
    if (!pushAwayColliders.empty()) {
      colliderDependentChance = Draw(0.0f, static_cast<float>(pushAwayColliders.size()));
    }
    Body* body = MyBody();
    const float speed = body != nullptr ? Length(body->Velocity()) : 0.0f;
    if (power > 0.1f && speed > 1.0f && colliderDependentChance < 1.0f &&
        game().quality().level() >= 2) {
      EffectStep(flamePrefab, flameInstanceMax, flameInstanceI, flameInstanceJ, flameInstanceList,
                 flameInstance, {flameOffsetX, flameOffsetY}, true);
    }
    if (distanceToCurrentTarget < chaseRange) {
      co_await Wait(flameInterval * Draw(0.7f, 1.2f));
    } else {
      co_await slowDelay;
    }
  }
}

Routine FlightPatterns::Flame2() {
  while (player && flame2Prefab) {
    Body* body = MyBody();
    const float speed = body != nullptr ? Length(body->Velocity()) : 0.0f;
    if (std::fabs(power) > 1.0f && speed > 0.3f && colliderDependentChance < 1.0f &&
        game().quality().level() >= 2) {
      EffectStep(flame2Prefab, flame2InstanceMax, flame2InstanceI, flame2InstanceJ,
                 flame2InstanceList, flame2Instance, {flame2OffsetX, flame2OffsetY}, true);
    }
    if (distanceToCurrentTarget < chaseRange) {
      co_await Wait(flame2Interval * Draw(0.7f, 1.2f));
    } else {
      co_await slowDelay;
    }
  }
}

}  // namespace rk::game
