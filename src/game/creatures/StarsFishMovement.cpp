/*
 * Splits a starfish's behaviour into three chains that Start calls once and that then reschedule
 * themselves: one picks target, direction and spin side, one picks speed and spin limit, one plays
 * the sound. They only store their results; FixedUpdate turns the stored direction, speed and spin
 * into force and torque at each physics step. Without a rocket the direction chain stops while the
 * other two go on.
 */
#include "game/creatures/StarsFishMovement.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/components/Utils.h"

namespace rk::game {

namespace {

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

void StarsFishMovement::Start() {
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  startPoint = transform().position();
  Random& random = game().random();
  // The ranges are scaled in place by up to 10 % either way, so a chase range of 10 becomes 9 to
  // 11 and starfish of one kind differ. Running Start again would scale them a second time.
  attackRange *= random.Range(0.9f, 1.1f);
  chaseRange *= random.Range(0.9f, 1.1f);
  playerAttractionRange *= random.Range(0.9f, 1.1f);
  randomCloseToOne = random.Range(0.9f, 1.1f);
  if (PhysicsWorld* world = scene().physics()) {
    targetMask_ = world->LayerMask({"Player", "AlliedLife"});
  }
  // Without a rocket the starfish only spins in place: its direction stays zero.
  if (SceneObject* p = player.get()) {
    distanceToPlayer = Distance(Flat(transform().position()), Flat(p->transform().position()));
  }
  Check10s();
  SetTorque();
  PlayStarsfishSound();
}

// Without a rocket the old distances stay. A target that has gone is replaced by the rocket,
// already known to exist here, so the last line has an object to measure to.
void StarsFishMovement::RefreshDistances() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  const Vec2 self = Flat(transform().position());
  distanceToPlayer = Distance(self, Flat(p->transform().position()));
  if (!currentTarget) currentTarget = player;
  distanceToCurrentTarget = Distance(self, Flat(currentTarget.get()->transform().position()));
}

void StarsFishMovement::Check10s() {
  SceneObject* p = player.get();
  if (p == nullptr) return;  // no rocket: the direction chain ends
  RefreshDistances();
  const Vec2 self = Flat(transform().position());
  const float now = static_cast<float>(game().time().time());
  Random& random = game().random();
  // The search runs at most once a second, though this method may run twice as often. The initial
  // time stamp lies far in the past, so the first call searches at once.
  if (now >= lastColliderCheck_CT + 1.0f) {
    if (PhysicsWorld* world = scene().physics()) {
      const std::vector<Collider*> found = world->OverlapCircle(self, chaseRange, targetMask_);
      // Only one search in five may change the target, which then becomes the nearest object
      // found, the rocket included. Otherwise the present target is kept for as long as it exists.
      if (random.Value() < 0.2f && !found.empty() && distanceToPlayer < 2.0f * chaseRange) {
        float best = 999.0f;
        for (Collider* c : found) {
          const float d = Distance(self, Flat(c->object().transform().position()));
          if (d < best) {
            best = d;
            currentTarget = c->object().ref();
          }
        }
      }
    }
    lastColliderCheck_CT = now;
  }
  if (!currentTarget) currentTarget = player;
  // Outside the attraction range the starfish heads home, even if its current target is an ally
  // close by.
  const Vec3 towards = distanceToPlayer < playerAttractionRange
                           ? currentTarget.get()->transform().position()
                           : startPoint;
  // At its start point (or on its target) there is no direction: no push rather than a
  // division by zero.
  directionVectorNormalized = Utils::UnitVector(towards - transform().position());
  // Four times in ten the spin side is random; otherwise it follows the larger component of the
  // direction. For (0.6, -0.8) that is -0.8, so the sign is -1; a zero direction gives +1.
  if (random.Value() < 0.4f) {
    signXorY = random.Value() < 0.5f ? 1.0f : -1.0f;
  } else {
    const Vec3 d = directionVectorNormalized;
    const float c = std::fabs(d.y) > std::fabs(d.x) ? d.y : d.x;
    signXorY = c < 0.0f ? -1.0f : 1.0f;
  }
  const float delay =
      distanceToPlayer > playerAttractionRange ? randomCloseToOne : randomCloseToOne * 0.5f;
  Schedule("Check10s", delay);
}

// With the default ranges, a target at 4 units gives speed 5 and spin limit 600, at 7 units 10 and
// 400, at 15 units 20 and 200. At or above the limit addTorque stays false and the starfish gets
// no further spin until a later run finds it slower.
void StarsFishMovement::SetTorque() {
  RefreshDistances();
  const Body* body = object().Get<Body>();
  angVelocity = body != nullptr ? body->AngularVelocity() : 0.0f;
  addTorque = false;
  float limit = maxWanderTurnSpeed;
  if (distanceToCurrentTarget < attackRange) {
    speed = attackSpeed;
    limit = maxAttackTurnSpeed;
  } else if (distanceToCurrentTarget < chaseRange) {
    speed = chaseSpeed;
    limit = maxChaseTurnSpeed;
  } else {
    speed = wanderSpeed;
  }
  if (std::fabs(angVelocity) < limit) {
    currentMaxTurnSpeed = limit;
    addTorque = true;
  }
  // Far from the rocket the band is checked only about every two seconds instead of ten times a
  // second.
  Schedule("SetTorque", distanceToPlayer > 30.0f ? 2.0f * randomCloseToOne : 0.1f);
}

void StarsFishMovement::PlayStarsfishSound() {
  // The player test matters because distanceToPlayer starts at 0 and would pass as near when there
  // is no rocket.
  if (distanceToPlayer < 40.0f && player) {
    if (auto* sound = object().Get<SoundSource>()) sound->Play();
  }
  Schedule("PlayStarsfishSound", game().random().Range(0.5f, 1.0f));
}

void StarsFishMovement::FixedUpdate() {
  Body* body = object().Get<Body>();
  if (body == nullptr) return;
  // The speed cap holds back only the push; spin has its own limit through addTorque.
  if (Length(body->Velocity()) < maxVelocity)
    body->AddForce(Flat(directionVectorNormalized) * speed);
  if (addTorque) {
    // speed scales the torque as well as the push, so with the defaults attacking gives 5 * 600 *
    // 0.003 = 9, while chasing and wandering both give 12.
    body->AddTorque(speed * signXorY * currentMaxTurnSpeed * rotationAcceleration * 0.003f);
  }
}

RK_REGISTER_COMPONENT(StarsFishMovement, [](TypeBuilder<StarsFishMovement>& t) {
  t.Field("attackSpeed", &StarsFishMovement::attackSpeed);
  t.Field("chaseSpeed", &StarsFishMovement::chaseSpeed);
  t.Field("wanderSpeed", &StarsFishMovement::wanderSpeed);
  t.Field("maxVelocity", &StarsFishMovement::maxVelocity);
  t.Field("attackRange", &StarsFishMovement::attackRange);
  t.Field("chaseRange", &StarsFishMovement::chaseRange);
  t.Field("playerAttractionRange", &StarsFishMovement::playerAttractionRange);
  t.Field("rotationAcceleration", &StarsFishMovement::rotationAcceleration);
  t.Field("maxWanderTurnSpeed", &StarsFishMovement::maxWanderTurnSpeed);
  t.Field("maxChaseTurnSpeed", &StarsFishMovement::maxChaseTurnSpeed);
  t.Field("maxAttackTurnSpeed", &StarsFishMovement::maxAttackTurnSpeed);
  t.Field("currentTarget", &StarsFishMovement::currentTarget);
  t.Field("distanceToPlayer", &StarsFishMovement::distanceToPlayer);
  t.Field("distanceToCurrentTarget", &StarsFishMovement::distanceToCurrentTarget);
  t.Field("directionVectorNormalized", &StarsFishMovement::directionVectorNormalized);
  t.Field("speed", &StarsFishMovement::speed);
  t.Field("addTorque", &StarsFishMovement::addTorque);
  t.Field("currentMaxTurnSpeed", &StarsFishMovement::currentMaxTurnSpeed);
  // These three names are the strings the chains pass to Schedule, so change them together.
  t.Operation("Check10s", &StarsFishMovement::Check10s);
  t.Operation("SetTorque", &StarsFishMovement::SetTorque);
  t.Operation("PlayStarsfishSound", &StarsFishMovement::PlayStarsfishSound);
});

}  // namespace rk::game
