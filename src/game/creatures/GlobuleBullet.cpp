/*
 * Pushes a bullet towards its target in Update with a force of size `speed`, while the
 * StartAcceleration timer varies that speed for a short opening burst. If Start finds no rocket,
 * the bullet neither steers nor does damage.
 */
#include "game/creatures/GlobuleBullet.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Contact.h"
#include "game/combat/Health.h"
#include "game/components/Utils.h"

namespace rk::game {

void GlobuleBullet::Start() {
  // Must be saved before StartAcceleration changes `speed`, as the burst is scaled from it and
  // returns to it.
  startSpeed = speed;
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  const float m = object().body != nullptr ? object().body->Mass() : 1.0f;
  torque = game().random().Range(-2.0f, 2.0f) * m * m;
  StartAcceleration();
}

// With speed 10 and a counter of 4 the speed is 40, 20, 10 and 5 for 0.05 s each, then 10 again. A
// counter that starts at 1 to 3 skips the boost and only halves.
void GlobuleBullet::StartAcceleration() {
  if (startAccelerationI == 4) speed = 8.0f * startSpeed;
  if (startAccelerationI <= 0) {
    speed = startSpeed;
    return;
  }
  --startAccelerationI;
  speed *= 0.5f;
  Schedule("StartAcceleration", 0.05f);
}

void GlobuleBullet::Update() {
  SceneObject* target = bulletTarget.get();
  Body* body = object().body;
  if (!player || target == nullptr || body == nullptr) return;
  // The limit only withholds the push; a faster bullet is not braked, and the spin below goes on
  // regardless.
  if (Length(body->Velocity()) < maxVelocity) {
    const Vec2 to = target->transform().position().xy() - transform().position().xy();
    body->AddForce(Utils::UnitVector(to) * speed);
  }
  body->AddTorque(torque);
}

void GlobuleBullet::OnContactBegin(const Contact& contact) {
  SceneObject* other = contact.otherObject;
  if (!player || other == nullptr || other->IsDestroyed()) return;
  // Whatever has Health is hurt, not just the target, and every new contact counts again.
  if (Health* health = Health::Of(*other)) health->AdjustHealth(damagePoints, nullptr, false);
}

RK_REGISTER_COMPONENT(GlobuleBullet, [](rk::TypeBuilder<GlobuleBullet>& t) {
  t.Field("damagePoints", &GlobuleBullet::damagePoints);
  t.Field("speed", &GlobuleBullet::speed);
  t.Field("maxVelocity", &GlobuleBullet::maxVelocity);
  t.Field("bulletTarget", &GlobuleBullet::bulletTarget);
  t.Field("startAccelerationI", &GlobuleBullet::startAccelerationI);
  t.Operation("StartAcceleration", &GlobuleBullet::StartAcceleration);
});

}  // namespace rk::game
