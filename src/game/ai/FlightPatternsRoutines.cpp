// The steering routines of FlightPatterns that run beside the scheduler: repulsion from
// neighbours, the collision-avoidance brake and waking the rest of the group.
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ai/FlightPatterns.h"

namespace rk::game {

namespace {

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

}  // namespace

// Publishes pushAwayForce and pushAwayColliders for other code; nothing here applies the force. No
// wait lies between clearing the force and computing it again, so other routines see either a
// finished value or zero.
Routine FlightPatterns::PushAwayNearbyRoutine() {
  std::vector<Collider*> found;
  while (player) {
    pushAwayForce = Vec2{0.0f, 0.0f};
    // Written as a negated comparison, so a NaN distance also takes the slow, force-free path.
    if (!(distanceToPlayer < chaseRange)) {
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
    if (found.size() > 1) {
      Vec2 centre{0.0f, 0.0f};
      float nearest = 999.0f;
      for (Collider* c : found) {
        const Vec2 at = Flat(c->object().transform().position());
        centre += at;
        // The craft's own collider counts towards the centre but not towards nearest, where its
        // zero distance would always win.
        if (&c->object() == &object()) continue;
        const float d = Distance(at, self);
        if (d < nearest) nearest = d;
      }
      centre /= static_cast<float>(found.size());
      if (nearest < pushAwayDistance) {
        Body* body = MyBody();
        const float mass = body != nullptr ? body->Mass() : 1.0f;
        const float speed = body != nullptr ? Length(body->Velocity()) : 0.0f;
        // Points away from the group's centre and grows as the nearest neighbour closes in. With
        // pushAwayDistance 4, nearest 2, mass 1 and speed 2 the factor is 2 * 1 * 4 * 0.5 = 4. The
        // added 2 keeps the push alive for a craft at rest.
        pushAwayForce = (self - centre) * ((pushAwayDistance - nearest) * mass * (speed + 2.0f) *
                                           0.5f);
      }
      co_await fastDelay;
    } else {
      co_await mediumDelay;
    }
  }
  pushAwayForce = Vec2{0.0f, 0.0f};
}

Routine FlightPatterns::AvoidPlayerCollisionsRoutine() {
  while (SceneObject* target = currentTarget.get()) {
    if (!forcedCollsionMode && target == player.get() && distanceToPlayer < 2.0f * backwardsRange) {
      Body* targetBody = target->Get<Body>();
      const float targetSpeed = targetBody != nullptr ? Length(targetBody->Velocity()) : 0.0f;
      // At distance 10 the target must move faster than 6; closer than 4 the right side is
      // negative, so even a standing target triggers the brake.
      if (targetSpeed > distanceToCurrentTarget - 4.0f) {
        // The rocket rushes at the craft: brake hard, look straight at it and re-plan soon.
        power = backwardsPower;
        Log("AvoidPlayerCollisions(). Power = ");
        // Must come before Schedule, or the InvokeManager call booked below would be cancelled
        // too.
        CancelAll();
        rotateXDegrees = false;
        RotateToTarget();
        Schedule("InvokeManager", 1.0f);
      }
    }
    if (distanceToCurrentTarget < backwardsRange + 3.0f) {
      co_await mediumDelay;
    } else {
      co_await slowDelay;
    }
  }
}

// Works once: the first pass with the player inside shootRange wakes the group and clears the flag
// that keeps the loop going.
Routine FlightPatterns::CheckmembersRoutine() {
  while (checkmembersBool) {
    if (distanceToPlayer < shootRange) {
      for (Ref<SceneObject>* m : {&member1, &member2, &member3, &member4, &member5, &member6,
                                  &member7, &member8, &member9}) {
        SceneObject* member = m->get();
        if (member == nullptr) continue;
        member->SetActive(true);
        if (auto* fp = member->Get<FlightPatterns>()) {
          fp->wakeUpPrefab = TemplateRef();
          // These ranges exceed ordinary distances, so the woken craft passes its range checks,
          // such as the one in PushAwayNearbyRoutine, from far away.
          fp->approachRange = 999.0f;
          fp->chaseRange = 998.0f;
        }
      }
      checkmembersBool = false;
    }
    co_await slowDelay;
  }
}

}  // namespace rk::game
