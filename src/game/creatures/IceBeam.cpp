/*
 * Drives the weapon from one repeating check. CheckTargetDistance calls UpdateVectors to refresh
 * player, target, distances and direction, fires through ShootParticleBeam when the preload time
 * is over, and then schedules itself again, even without a rocket. The beam's effects and its
 * damage are separate: particles are placed along the line, while health is adjusted directly.
 * FreezeOnto works from the target position cached by UpdateVectors, so that must have run first.
 * Start has to settle the spacing and interval before anything divides by them.
 */
#include "game/creatures/IceBeam.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/FlightPatterns.h"
#include "game/combat/Health.h"
#include "game/components/InstanceRing.h"
#include "game/components/Utils.h"
#include "game/creatures/iceRegister.h"

namespace rk::game {

namespace {

constexpr int kIceLayer = 21;
constexpr int kLargestRing = 512;
constexpr float kSmallestSpacing = 0.05f;
constexpr float kSmallestInterval = 0.05f;

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

float IceBeam::Now() const {
  return static_cast<float>(game().time().time());
}

void IceBeam::Start() {
  if (const auto* fp = object().Get<FlightPatterns>()) shootRange = fp->shootRange;
  if (SceneObject* s = FindWithTag("Shield")) shield = s->ref();
  if (PhysicsWorld* world = scene().physics()) {
    targetMask_ = world->LayerMask({"Player", "AlliedLife"});
  }
  // Written as a negated >= so that a NaN is replaced too, which a plain < would let through. The
  // log text repeats the limit, so change both together.
  timeOfLastIceSpawn = Now();
  // A spacing or interval of zero would make an endless beam or an endless ring.
  if (!(particleSpacing >= kSmallestSpacing)) {
    game().log().Line("IceBeam: particleSpacing raised to 0.05");
    particleSpacing = kSmallestSpacing;
  }
  if (!(shootInterval >= kSmallestInterval)) {
    game().log().Line("IceBeam: shootInterval raised to 0.05");
    shootInterval = kSmallestInterval;
  }
  // Taken after the lower limit is applied; CheckTargetDistance derives each later interval from
  // this value.
  startShootInterval = shootInterval;
  if (SceneObject* p = particleBeamPrefab.get()) {
    const ParticleSystem* emitter = p->FindInChildren<ParticleSystem>(true);
    const float lifetime = emitter != nullptr ? emitter->StartLifetimeMax() : 0.0f;
    // Estimates how many particles are alive at once: beams fired within one particle lifetime,
    // times points per beam, times the chance of each. Probability 1, lifetime 2, interval 0.5,
    // range 10 and spacing 1 give 1 * 4 * 10 = 40. The result is capped at 512.
    const float expected = spawnProbabilityPerParticle * (lifetime / startShootInterval) *
                           (shootRange / particleSpacing);
    particleInstanceMax = static_cast<int>(std::clamp(expected, 0.0f, float(kLargestRing)));
  }
  // The random first delay keeps several beams that start together from firing in step.
  Schedule("CheckTargetDistance", game().random().Range(0.0f, 0.999f));
}

void IceBeam::UpdateVectors() {
  SceneObject* p = FindWithTag("Player");
  player = p != nullptr ? p->ref() : Ref<SceneObject>();
  if (p == nullptr) return;
  transform2D = Flat(transform().position());
  distanceToPlayer = Distance(transform2D, Flat(p->transform().position()));
  const float now = Now();
  // Once a second the choice starts afresh from the rocket. In between, the target is kept unless
  // it disappears, when the rocket takes its place.
  if (now >= lastColliderCheck + 1.0f) {
    currentTarget = player;
    if (PhysicsWorld* world = scene().physics()) {
      const std::vector<Collider*> found =
          world->OverlapCircle(transform2D, shootRange, targetMask_);
      if (!found.empty() && distanceToPlayer < shootRange) {
        float best = 999.0f;
        for (Collider* c : found) {
          const float d = Distance(transform2D, Flat(c->object().transform().position()));
          // A later hit must be more than 1 unit nearer than the best so far, so the order of the
          // hits matters: after one at 5, a hit at 4.5 is passed over and one at 3.5 is taken.
          if (d < best - 1.0f) {
            best = d;
            currentTarget = c->object().ref();
          }
        }
      }
    }
    lastColliderCheck = now;
  }
  if (!currentTarget) currentTarget = player;
  targetTransform2D = Flat(currentTarget.get()->transform().position());
  distanceToCurrentTarget = Distance(transform2D, targetTransform2D);
  dvNorm2 = Utils::UnitVector(targetTransform2D - transform2D);
}

void IceBeam::CheckTargetDistance() {
  UpdateVectors();
  const float now = Now();
  if (player) {
    // Despite its name, lastTimeWithinRange holds the time of the last check that found the rocket
    // out of range. The preload therefore counts from there, and starts over whenever a check
    // finds the rocket outside.
    if (distanceToPlayer <= shootRange && now > lastTimeWithinRange + beamPreLoadDuration) {
      ShootParticleBeam();
    }
    if (distanceToPlayer > shootRange) lastTimeWithinRange = now;
  }
  const int q = game().quality().level();
  // Lower quality levels stretch the interval: a start value of 0.5 s becomes 1 s at level 2 and 2
  // s at level 0. Multiplying the start value, not the current one, keeps the factor from
  // compounding.
  const float factor = q >= 4 ? 1.0f : q == 3 ? 1.5f : q == 2 ? 2.0f : q == 1 ? 3.0f : 4.0f;
  shootInterval = startShootInterval * factor;
  Schedule("CheckTargetDistance", player && distanceToPlayer < shootRange
                                      ? shootInterval * game().random().Range(0.9f, 1.1f)
                                      : 1.0f);
}

void IceBeam::ShootParticleBeam() {
  SceneObject* target = currentTarget.get();
  if (!player || target == nullptr) return;
  Random& random = game().random();
  const float s = particleSpacing;
  // One offset serves the whole beam, so the dots stay in a straight line that shifts by up to
  // half a spacing per axis from shot to shot.
  const Vec2 r{random.Range(-s / 2, s / 2), random.Range(-s / 2, s / 2)};
  // Points 0 .. firstParticlesToIgnore (the muzzle end) stay empty; the beam is as long as
  // the distance to the rocket and points at the current target.
  InstanceRing ring(particleInstanceMax, particleInstanceI, particleInstanceJ,
                    particleInstanceList);
  // With a distance of 5, spacing 1 and firstParticlesToIgnore 1, i runs from 0 to 4 and dots can
  // appear at 2, 3 and 4.
  for (int i = 0; i < distanceToPlayer / s; ++i) {
    if (i <= firstParticlesToIgnore) continue;
    if (random.Value() >= spawnProbabilityPerParticle) continue;
    const Vec2 at = transform2D + dvNorm2 * (static_cast<float>(i) * s) + r;
    spawnPosition = Vec3{at.x, at.y, 0.0f};
    if (SceneObject* shown = ring.PlayEffect(*this, particleBeamPrefab, spawnPosition, true)) {
      particleInstance = shown->ref();
    }
  }
  if (random.Value() < 0.2f) {
    if (auto* sound = object().Get<SoundSource>()) sound->Play();
  }
  // Until a first lump has stuck, each beam tries again; after that iceSpawnInterval must pass. A
  // failed try leaves the time unchanged, so the next beam retries.
  if (Now() >= timeOfLastIceSpawn + iceSpawnInterval || !iceSpawned) FreezeOnto(*target, r);
  SceneObject* victim = target;
  // A living shield takes the damage in the rocket's place, but the ice above still goes onto the
  // rocket itself.
  if (target == player.get() && shield) victim = shield.get();
  if (Health* h = Health::Of(*victim)) h->AdjustHealth(particleExplosionDamage, nullptr, false);
  ++beamsFired;
}

void IceBeam::FreezeOnto(SceneObject& target, Vec2 offset) {
  Body* body = target.Get<Body>();
  if (!icePrefab || body == nullptr) return;
  iceRegister* reg = target.Get<iceRegister>();
  if (reg == nullptr) reg = &target.AddComponent<iceRegister>();
  // The count lives on the target, so beams from different craft share one limit. Quality level 0
  // allows no ice, level 1 one lump, and level 3 or higher three.
  if (reg->attachedIce >= std::min(3, game().quality().level())) return;
  // The beam's offset is tripled to scatter the lumps: with a spacing of 1 they land up to 1.5
  // units from the target's centre on each axis.
  const Vec2 at = targetTransform2D + offset * 3.0f;
  Random& random = game().random();
  SceneObject* lump =
      Instantiate(icePrefab, Vec3{at.x, at.y, 0.0f}, static_cast<float>(random.Range(0, 360)));
  if (lump == nullptr) return;
  lump->SetLayer(kIceLayer);
  lump->transform().SetLocalScale(
      lump->transform().localScale() *
      random.Range(0.7f * icePrefabSizeMultiplier, icePrefabSizeMultiplier));
  FixedJoint* joint = lump->Get<FixedJoint>();
  if (joint == nullptr) joint = &lump->AddComponent<FixedJoint>();
  joint->SetConnectedBody(body);
  lump->AddComponent<IceLumpLink>().register_ = Ref<iceRegister>(reg);
  iceInstance = lump->ref();
  timeOfLastIceSpawn = Now();
  // Counted only once the lump exists and is joined, so a failed Instantiate uses up none of the
  // limit.
  ++reg->attachedIce;
  iceSpawned = true;
}

RK_REGISTER_COMPONENT(IceBeam, [](TypeBuilder<IceBeam>& t) {
  t.Field("particleBeamPrefab", &IceBeam::particleBeamPrefab);
  t.Field("particleSpacing", &IceBeam::particleSpacing);
  t.Field("firstParticlesToIgnore", &IceBeam::firstParticlesToIgnore);
  t.Field("particleExplosionDamage", &IceBeam::particleExplosionDamage);
  t.Field("beamPreLoadDuration", &IceBeam::beamPreLoadDuration);
  t.Field("shootInterval", &IceBeam::shootInterval);
  t.Field("spawnProbabilityPerParticle", &IceBeam::spawnProbabilityPerParticle);
  t.Field("icePrefab", &IceBeam::icePrefab);
  t.Field("icePrefabSizeMultiplier", &IceBeam::icePrefabSizeMultiplier);
  t.Field("iceSpawnInterval", &IceBeam::iceSpawnInterval);
  t.Field("shootRange", &IceBeam::shootRange);
  t.Field("startShootInterval", &IceBeam::startShootInterval);
  t.Field("lastTimeWithinRange", &IceBeam::lastTimeWithinRange);
  t.Field("particleInstanceMax", &IceBeam::particleInstanceMax);
  t.Field("particleInstanceI", &IceBeam::particleInstanceI);
  t.Field("particleInstanceJ", &IceBeam::particleInstanceJ);
  t.Field("particleInstanceList", &IceBeam::particleInstanceList);
  t.Field("beamsFired", &IceBeam::beamsFired);
  t.Operation("CheckTargetDistance", &IceBeam::CheckTargetDistance);
});

}  // namespace rk::game
