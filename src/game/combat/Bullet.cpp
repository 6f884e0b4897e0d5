/*
 * Polls a bullet's speed every 0.1 seconds and deactivates it outside the allowed range. Each
 * check books the next, so the chain ends once the bullet is found inactive or is retired, until
 * OnEnable starts it again.
 */
#include "game/combat/Bullet.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"

namespace rk::game {

void Bullet::OnEnable() {
  // Every launch (first creation and each reuse by the gun) starts the checks afresh.
  if (minimumSpeed > 0.0f && !IsScheduled("CheckVelocity"))
    Schedule("CheckVelocity", kCheckInterval);
}

void Bullet::CheckVelocity() {
  SceneObject& self = object();
  // A check left pending from before the bullet was deactivated ends here.
  if (!self.ActiveInHierarchy()) return;
  if (Body* body = self.body) {
    const float speed = Length(body->Velocity());
    if (speed < minimumSpeed || speed > kMaximumSpeed) {
      self.SetActive(false);
      return;
    }
  }
  Schedule("CheckVelocity", kCheckInterval);
}

RK_REGISTER_COMPONENT(Bullet, [](rk::TypeBuilder<Bullet>& t) {
  t.Field("creationRate", &Bullet::creationRate);
  t.Field("shootSpeed", &Bullet::shootSpeed);
  t.Field("minimumSpeed", &Bullet::minimumSpeed);
  t.Operation("CheckVelocity", &Bullet::CheckVelocity);
});

}  // namespace rk::game
