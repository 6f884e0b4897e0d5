/*
 * Three timers that reschedule themselves drive the creature: one creeps, one decides on attacks
 * and one turns. Each begins with CalculateVectors, which refreshes the distance and direction
 * fields they share. An attack takes two steps: CheckPlayerDistance starts the glow and schedules
 * ShootParticleBeam, which measures again and drops the shot if the rocket has left the range.
 */
#include "game/creatures/Ammonite.h"

#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Health.h"
#include "game/components/Utils.h"

namespace rk::game {

namespace {

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

void Ammonite::Start() {
  if (PhysicsWorld* world = scene().physics()) {
    world->SetLayerCollision(9, 22, false);
    planetMask_ = world->LayerMask({"PlanetColliders"});
    creatureMask_ = world->LayerMask({"PlanetLife"});
  }
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  if (SceneObject* s = FindWithTag("Shield")) shield = s->ref();
  Random& random = game().random();
  // Random first delays keep creatures that start together from moving and checking in step.
  Schedule("MoveTowardsPlayer", random.Range(1.0f, 2.0f));
  Schedule("CheckPlayerDistance", random.Range(1.0f, 2.0f));
  Schedule("RotateToTarget", 1.0f);
  myPosition = transform().position();
  if (auto* sprite = object().Get<SpriteRenderer>()) {
    const Color c = sprite->color;
    // Each channel shifts by its own draw, leaning darker, while opacity becomes 0.8 whatever the
    // sprite had.
    sprite->color = Color{c.r + random.Range(-0.2f, 0.1f), c.g + random.Range(-0.2f, 0.1f),
                          c.b + random.Range(-0.2f, 0.1f), 0.8f};
    myColour = sprite->color;
  }
}

// Without a rocket this returns early and the fields keep their old values, which is why callers
// test the reference themselves before using them.
void Ammonite::CalculateVectors() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  const Vec3 self = transform().position();
  distanceToPlayer = Distance(Flat(self), Flat(p->transform().position()));
  // Normalised with depth included and flattened afterwards, so `magnitude` is 1 when both share a
  // depth, smaller when they do not, and 0 when the two positions coincide.
  directionVectorNormalized3D = Utils::UnitVector(p->transform().position() - self);
  directionVectorNormalized2D = Flat(directionVectorNormalized3D);
  transform2D = Flat(self);
  magnitude = Length(directionVectorNormalized2D);
  if (SceneObject* planet = planetInstance.get())
    planetVector = planet->transform().position() - self;
}

void Ammonite::MoveTowardsPlayer() {
  CalculateVectors();
  PhysicsWorld* world = scene().physics();
  if (player && world != nullptr && magnitude > 0.0f) {
    const Vec2 d = directionVectorNormalized2D;
    const Vec2 p = transform2D;
    // Still on the planet: the short probe ahead meets its surface.
    const bool onPlanet = world->Raycast(p, d, magnitude * moveSpeed, planetMask_).has_value();
    // No other planet creature in the stretch one to two units ahead.
    const bool blocked = world->Raycast(p + d, d, 1.0f, creatureMask_).has_value();
    // Approach begins 10 units outside the attack range: with a range of 15 it creeps at any
    // distance below 25. At equal depth the default surface probe is 0.3 long against a step of
    // 0.1, so the creature halts before it would step off the edge.
    if (onPlanet && !blocked && distanceToPlayer < attackRange + 10.0f) {
      const Vec2 to = p + d * stepSize;
      transform().SetPosition(Vec3{to.x, to.y, 0.0f});
    }
  }
  // Runs whether or not a step was made, so a blocked creature keeps trying. Beyond 20 units it
  // looks only once a second.
  Schedule("MoveTowardsPlayer",
           distanceToPlayer > 20.0f ? 1.0f : game().random().Range(0.05f, 0.2f));
}

void Ammonite::CheckPlayerDistance() {
  CalculateVectors();
  if (player && distanceToPlayer < attackRange) {
    AmmoniteEffects();
    chargeStartedAt = game().time().time();
    // By default the next check comes 2.5 to 3.5 s after this one, no sooner than the beam. A
    // smaller shootInterval would let a new glow begin while a beam is still pending.
    Schedule("ShootParticleBeam", kChargeTime);
  }
  Schedule("CheckPlayerDistance",
           game().random().Range(shootInterval - 0.5f, shootInterval + 0.5f));
}

void Ammonite::AmmoniteEffects() {
  for (ParticleSystem* glow : object().FindAllInChildren<ParticleSystem>()) glow->Play();
}

void Ammonite::ShootParticleBeam() {
  // The rocket has had kChargeTime to move, so the beam is aimed at where it is now.
  CalculateVectors();
  SceneObject* p = player.get();
  if (p == nullptr || !(distanceToPlayer < attackRange)) return;
  const Vec2 d = directionVectorNormalized2D;
  int count = 0;
  // `spacing` is the number of particles per unit. A distance of 5 with spacing 2 runs k from 0 to
  // 9, placing particles at 0, 0.5 and so on up to 4.5; the explosion takes the far end.
  for (int k = 0; static_cast<float>(k) < distanceToPlayer * spacing; ++k) {
    const Vec2 at = transform2D + d * (static_cast<float>(k) / spacing);
    spawnPosition = Vec3{at.x, at.y, 0.0f};
    if (particleBeamPrefab) {
      if (SceneObject* o = Instantiate(particleBeamPrefab, spawnPosition, Utils::Angle(d))) {
        particleInstance = o->ref();
      }
    }
    // Counts places along the beam, even when no particle could be created there.
    ++count;
  }
  lastBeamParticles = count;
  const Vec2 blast = transform2D + d * distanceToPlayer;
  if (particleExplosionPrefab) {
    if (SceneObject* o = Instantiate(particleExplosionPrefab, Vec3{blast.x, blast.y, 0.0f}, 0.0f)) {
      explosionInstance = o->ref();
    }
  }
  // The hit is applied directly, without any collision of the beam. The shield is looked up only
  // in Start; once its reference is empty the rocket takes the damage.
  SceneObject* victim = shield ? shield.get() : p;
  if (Health* h = Health::Of(*victim)) h->AdjustHealth(particleExplosionDamage, nullptr, false);
  ++beamsFired;
}

void Ammonite::RotateToTarget() {
  CalculateVectors();
  if (!player || !(distanceToPlayer < attackRange)) {
    Schedule("RotateToTarget", 1.0f);
    return;
  }
  const Vec2 d = directionVectorNormalized2D;
  // Measured from the x axis, so the local x side faces the rocket: one straight above gives 90.
  // Utils::Angle, used for the beam particles, counts from the up axis and gives 0 there.
  const float target = std::atan2(d.y, d.x) * 180.0f / kPi;
  // With a deltaTime of 0.02 one call turns at most 0.2 degrees.
  const float step = 10.0f * game().time().deltaTime();
  transform().SetRotation(TurnTowards(transform().rotation(), target, step));
  Schedule("RotateToTarget", 0.1f);
}

RK_REGISTER_COMPONENT(Ammonite, [](TypeBuilder<Ammonite>& t) {
  t.Field("planetInstance", &Ammonite::planetInstance);
  t.Field("particleBeamPrefab", &Ammonite::particleBeamPrefab);
  t.Field("particleExplosionPrefab", &Ammonite::particleExplosionPrefab);
  t.Field("particleExplosionDamage", &Ammonite::particleExplosionDamage);
  t.Field("attackRange", &Ammonite::attackRange);
  t.Field("shootInterval", &Ammonite::shootInterval);
  t.Field("moveSpeed", &Ammonite::moveSpeed);
  t.Field("stepSize", &Ammonite::stepSize);
  t.Field("spacing", &Ammonite::spacing);
  t.Field("distanceToPlayer", &Ammonite::distanceToPlayer);
  t.Field("beamsFired", &Ammonite::beamsFired);
  t.Field("lastBeamParticles", &Ammonite::lastBeamParticles);
  // These operation names are the strings passed to Schedule above; rename both together.
  t.Operation("MoveTowardsPlayer", &Ammonite::MoveTowardsPlayer);
  t.Operation("CheckPlayerDistance", &Ammonite::CheckPlayerDistance);
  t.Operation("AmmoniteEffects", &Ammonite::AmmoniteEffects);
  t.Operation("ShootParticleBeam", &Ammonite::ShootParticleBeam);
  t.Operation("RotateToTarget", &Ammonite::RotateToTarget);
  t.Operation("CalculateVectors", &Ammonite::CalculateVectors);
});

}  // namespace rk::game
