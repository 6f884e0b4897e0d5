/*
 * Aims and fires a gun through two separate timer loops that share member state. RotateToTarget
 * calls UpdateVectors to choose a target and measure its distance, then stores a torque that
 * FixedUpdate applies on each physics step. ShootManager reads the stored distance and angle
 * without refreshing them, checks the line of fire and books ShootBullet1 and ShootBullet2, which
 * both go through Launch. Start has to build the layer masks before the first aim, and aim before
 * the first shot, since ShootManager stops for good when player is still empty.
 */
#include "game/ai/Turret.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/Health.h"
#include "game/combat/ProjectileDamage.h"
#include "game/components/Utils.h"

namespace rk::game {

namespace {

constexpr int kHostileProjectileLayer = 20;

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

Body* Turret::MyBody() const {
  return object().Get<Body>();
}

float Turret::Now() const {
  return static_cast<float>(game().time().time());
}

void Turret::Start() {
  if (randomStartRotation) {
    transform().SetRotation(static_cast<float>(game().random().Range(0, 360)));
  }
  // Without a physics world the masks stay 0 and the queries are skipped too: UpdateVectors then
  // keeps the player as target and ShootManager treats the line of fire as free.
  if (PhysicsWorld* world = scene().physics()) {
    targetMask_ = world->LayerMask({"Player", "AlliedLife"});
    blockMask_ = world->LayerMask({"HostileLife", "HostileObjects", "BuildingPartsHostile",
                                   "EnemyShields", "NeutralObjects", "BuildingPartsNeutral"});
  }
  RotateToTarget();
  // The random start delay keeps turrets that start together from firing in step.
  Schedule("ShootManager", game().random().Range(0.0f, 2.0f));
  // The destruction loop only starts for a turret that was given a base, which is why
  // DependentDestruction can test the reference alone.
  if (!dependentPrefab.empty()) {
    dependsOnObject = true;
    DependentDestruction();
  }
}

void Turret::UpdateVectors() {
  SceneObject* p = FindWithTag("Player");
  player = p != nullptr ? p->ref() : Ref<SceneObject>();
  // The distances and the target keep their old values here, so callers must check player before
  // using them.
  if (p == nullptr) return;
  const Vec2 self = Flat(transform().position());
  distanceToPlayer = Distance(Flat(p->transform().position()), self);
  // The search runs on every update; a later collider takes over only when it is more than
  // one unit nearer, so the turret does not flick between two targets at equal distance.
  currentTarget = player;
  if (PhysicsWorld* world = scene().physics()) {
    const std::vector<Collider*> found = world->OverlapCircle(self, shootRange, targetMask_);
    // Allied objects are considered only while the player is within twice the range. With
    // shootRange 20 and the player 45 away, an ally at 10 is passed over and the player stays the
    // target.
    if (!found.empty() && distanceToPlayer < 2.0f * shootRange) {
      float best = 999.0f;
      SceneObject* nearest = nullptr;
      for (Collider* c : found) {
        SceneObject& o = c->object();
        const float d = Distance(Flat(o.transform().position()), self);
        // With colliders at 10, 9.5 and 8.5 in that order, 9.5 fails against 10 - 1 = 9 and 8.5
        // takes over.
        if (d < best - 1.0f) {
          best = d;
          nearest = &o;
        }
      }
      if (nearest != nullptr) currentTarget = nearest->ref();
    }
  }
  // Not empty here: it was set above from the player just found or from the owner of a collider
  // just returned.
  SceneObject& target = *currentTarget.get();
  previousTargetPosition = targetPositionToRemember;
  targetPositionToRemember = target.transform().position();
  Vec3 motion = targetPositionToRemember - previousTargetPosition;
  // Prevents a division by zero in the prediction below. The field itself is changed, so Launch
  // uses the same speed.
  if (bulletSpeed == 0.0f) bulletSpeed = 1.0f;
  const float now = Now();
  // The motion since the last update only predicts when that update was recent.
  if (now - vectorsLastUpdated > 0.1f) motion = Vec3{0.0f, 0.0f, 0.0f};
  vectorsLastUpdated = now;
  // Slower bullets give a longer lead: the motion is multiplied by 2.5 at bulletSpeed 1 and by 0.5
  // at bulletSpeed 5. The result feeds distanceToCurrentTarget, and through it the range checks
  // and the length of the line-of-fire ray.
  predictedTargetPosition = targetPositionToRemember + motion * (5.0f * 0.5f / bulletSpeed);
  distanceToCurrentTarget = Distance(self, Flat(predictedTargetPosition));
}

void Turret::RotateToTarget() {
  UpdateVectors();
  if (!player) return;
  // Like the check above, this returns before Schedule, so aiming ends once the base is gone.
  if (dependsOnObject && !dependentPrefab) return;
  float delay = 1.0f;
  SceneObject* target = currentTarget.get();
  // Turning begins at 1.5 times the firing range, which gives the barrel time to come round before
  // a nearing target can be shot at. Aiming then repeats every 0.1 s instead of every second.
  if (target != nullptr && distanceToCurrentTarget < 1.5f * shootRange) {
    const Vec2 toTarget = Flat(target->transform().position()) - Flat(transform().position());
    const float d = SignedAngle(transform().Right(), toTarget);
    currentTargetAngleDifference = d;
    const Body* body = MyBody();
    const float m = body != nullptr ? body->Mass() : 1.0f;
    const float m2 = m * m;
    const float s = d < 0.0f ? -0.1f : 0.1f;
    // With rotationSpeed 4, mass 1 and the target 27 degrees off, this is 0.1 * sqrt(4 * 25) = 1,
    // or -1 on the other side; within 2 degrees it is 0. The fourth power of the mass under the
    // root becomes its square outside, so mass 3 turns with 9 times the torque. A negative
    // rotationSpeed would make the root NaN.
    torqueFactor = s * std::sqrt(rotationSpeed * std::max(0.0f, std::fabs(d) - 2.0f) * m2 * m2);
    delay = 0.1f;
  }
  Schedule("RotateToTarget", delay);
}

void Turret::FixedUpdate() {
  // The same torque acts on every physics step until RotateToTarget stores a new one.
  if (Body* body = MyBody()) body->AddTorque(torqueFactor);
}

void Turret::ShootManager() {
  if (!player) return;
  if (distanceToCurrentTarget < shootRange && currentTargetAngleDifference < shootMaxAngle) {
    const float r = transform().rotation();
    const Vec2 o1 = Rotate(Vec2{bulletOffsetX, bulletOffsetY}, r);
    const Vec2 o2 = Rotate(Vec2{bullet2OffsetX, bullet2OffsetY}, r);
    bulletSpawnOffsetXY = Vec3{o1.x, o1.y, 0.0f};
    bullet2SpawnOffsetXY = Vec3{o2.x, o2.y, 0.0f};
    // Direction and offsets are kept in members because the bullets leave later, up to 0.3 s from
    // now. Launch adds these stored offsets to the turret's position at that later moment.
    actualBulletDirection = transform().Right();
    bool blocked = false;
    if (PhysicsWorld* world = scene().physics()) {
      // The ray starts at the muzzle's distance along the barrel, without its side offset.
      const Vec2 from = Flat(transform().position()) + Rotate(Vec2{bulletOffsetX, 0.0f}, r);
      // blockMask_ holds neither of the layers in targetMask_, so the target itself does not count
      // as an obstacle.
      blocked = world->Raycast(from, actualBulletDirection, distanceToCurrentTarget, blockMask_)
                    .has_value();
    }
    if (!blocked) {
      if (auto* sound = object().Get<SoundSource>()) sound->Play();
      Random& random = game().random();
      // Each gun draws its own delay, so a randomised pair does not fire at the same instant. Both
      // are booked even if a template is missing; the shot methods check for that.
      Schedule("ShootBullet1", randomiseTimingAndDirection ? random.Range(0.0f, 0.3f) : 0.0f);
      Schedule("ShootBullet2", randomiseTimingAndDirection ? random.Range(0.0f, 0.3f) : 0.0f);
    }
  }
  // Counts passes, whether or not a shot was fired. With bulletBurst 3 the counter goes 1, 2, 3,
  // 1, and the long pause follows each pass that reaches 3.
  bulletBurstI = bulletBurstI + 1 > bulletBurst ? 1 : bulletBurstI + 1;
  // The 20 percent margin keeps the burst rhythm for a target that slips just out of range;
  // farther out the count restarts and the check runs about once a second.
  if (distanceToCurrentTarget <= 1.2f * shootRange) {
    if (bulletBurstI < bulletBurst) {
      Schedule("ShootManager", bulletShootInterval);
    } else if (bulletBurstI == bulletBurst) {
      Schedule("ShootManager", bulletShootInterval + bulletBurstPause);
    }
  } else {
    bulletBurstI = 1;
    Schedule("ShootManager", game().random().Range(0.9f, 1.1f));
  }
}

void Turret::Launch(const TemplateRef& prefab, Vec3 offset, float rotationOffset,
                    Ref<SceneObject>& instance) {
  // The offset and the random turn change only the bullet's own heading; the impulse below still
  // follows actualBulletDirection.
  float rotation = Utils::Angle(actualBulletDirection) + rotationOffset;
  if (randomiseTimingAndDirection) rotation += game().random().Range(-5.0f, 5.0f);
  SceneObject* bullet = Instantiate(prefab, transform().position() + offset, rotation);
  instance = bullet != nullptr ? bullet->ref() : Ref<SceneObject>();
  if (bullet == nullptr) return;
  // Every turret shot is a new object: it is destroyed, not recycled, when it dies.
  if (Health* h = Health::Of(*bullet)) h->pooledBullet = false;
  bullet->SetLayer(kHostileProjectileLayer);
  ScaleProjectileDamage(*bullet, prefab, bulletDamageScale);
  Body* b = bullet->Get<Body>();
  // A bullet without a body cannot be pushed, so it stays where it was created and is not counted
  // in shotsFired.
  if (b == nullptr) return;
  const Body* own = MyBody();
  b->SetVelocity(own != nullptr ? own->Velocity() : Vec2{0.0f, 0.0f});
  // The mass cancels out: with mass 0.2 and bulletSpeed 2 the impulse is 20, which adds a speed of
  // 100, as it would for any other mass. The turret's velocity has to be set first, so that this
  // speed is relative to the turret.
  b->AddImpulse(actualBulletDirection * (b->Mass() * 50.0f * bulletSpeed));
  ++shotsFired;
}

// Gun 1 turns its bullet by -2 degrees and gun 2 by +2, so a pair points 4 degrees apart before
// any random turn.
void Turret::ShootBullet1() {
  if (bulletPrefabToShoot)
    Launch(bulletPrefabToShoot, bulletSpawnOffsetXY, -2.0f, bulletSpawnInstance);
}

void Turret::ShootBullet2() {
  if (bullet2PrefabToShoot) {
    Launch(bullet2PrefabToShoot, bullet2SpawnOffsetXY, 2.0f, bullet2SpawnInstance);
  }
}

void Turret::DependentDestruction() {
  if (!dependentPrefab) {
    if (Health* h = Health::Of(object())) h->AdjustHealth(-999.0f, nullptr, false);
  }
  // Keeps running after the hit, so a turret with health left over is hit again within a second.
  Schedule("DependentDestruction", game().random().Range(0.5f, 1.0f));
}

// Every operation listed here is booked by exactly this name through Schedule, so a rename has to
// change both places. The layer masks are not listed, because Start builds them from the physics
// world.
RK_REGISTER_COMPONENT(Turret, [](TypeBuilder<Turret>& t) {
  t.Field("shootRange", &Turret::shootRange);
  t.Field("rotationSpeed", &Turret::rotationSpeed);
  t.Field("dependentPrefab", &Turret::dependentPrefab);
  t.Field("bulletShootInterval", &Turret::bulletShootInterval);
  t.Field("bulletBurst", &Turret::bulletBurst);
  t.Field("bulletBurstPause", &Turret::bulletBurstPause);
  t.Field("bulletSpeed", &Turret::bulletSpeed);
  t.Field("shootMaxAngle", &Turret::shootMaxAngle);
  t.Field("randomiseTimingAndDirection", &Turret::randomiseTimingAndDirection);
  t.Field("bulletPrefabToShoot", &Turret::bulletPrefabToShoot);
  t.Field("bulletDamageScale", &Turret::bulletDamageScale);
  t.Field("bulletOffsetX", &Turret::bulletOffsetX);
  t.Field("bulletOffsetY", &Turret::bulletOffsetY);
  t.Field("bullet2PrefabToShoot", &Turret::bullet2PrefabToShoot);
  t.Field("bullet2OffsetX", &Turret::bullet2OffsetX);
  t.Field("bullet2OffsetY", &Turret::bullet2OffsetY);
  t.Field("randomStartRotation", &Turret::randomStartRotation);
  t.Field("player", &Turret::player);
  t.Field("currentTarget", &Turret::currentTarget);
  t.Field("distanceToPlayer", &Turret::distanceToPlayer);
  t.Field("distanceToCurrentTarget", &Turret::distanceToCurrentTarget);
  t.Field("currentTargetAngleDifference", &Turret::currentTargetAngleDifference);
  t.Field("torqueFactor", &Turret::torqueFactor);
  t.Field("bulletBurstI", &Turret::bulletBurstI);
  t.Field("dependsOnObject", &Turret::dependsOnObject);
  t.Field("shotsFired", &Turret::shotsFired);
  t.Operation("RotateToTarget", &Turret::RotateToTarget);
  t.Operation("ShootManager", &Turret::ShootManager);
  t.Operation("ShootBullet1", &Turret::ShootBullet1);
  t.Operation("ShootBullet2", &Turret::ShootBullet2);
  t.Operation("DependentDestruction", &Turret::DependentDestruction);
});

}  // namespace rk::game
