/*
 * Removes an object that is too far from the player or too old. Two timers, CheckDistance and
 * CheckLifeTime, only raise killNow; a third, CheckConditions, acts on it. Start arms just the
 * timers whose limit is above zero.
 */
#include "game/world/ConditionalDeath.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "game/combat/Health.h"

namespace rk::game {

float ConditionalDeath::Now() const {
  return static_cast<float>(game().time().time());
}

void ConditionalDeath::Start() {
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  Random& random = game().random();
  // The random first delay spreads the checks of objects created together over different frames.
  if (maxDistance > 0.0f) Schedule("CheckDistance", random.Range(0.0f, 1.0f));
  if (maxLifetime > 0.0f) {
    startLifetime = Now();
    Schedule("CheckLifeTime", random.Range(0.0f, 1.0f));
  }
  if (maxDistance > 0.0f || maxLifetime > 0.0f) {
    Schedule("CheckConditions", random.Range(0.0f, 1.0f));
  }
}

void ConditionalDeath::CheckDistance() {
  SceneObject* p = player.get();
  // No rescheduling here: once the player is gone this check stops for good, and CheckLifeTime
  // does the same.
  if (p == nullptr) return;
  if (Distance(p->transform().position().xy(), transform().position().xy()) > maxDistance) {
    killNow = true;
  }
  Schedule("CheckDistance", 1.0f);
}

void ConditionalDeath::CheckLifeTime() {
  if (!player) return;
  // With a lifetime of 10 and a start at 5, the flag goes up at the first check after 15; the kill
  // follows at the next CheckConditions, up to about a second later.
  if (Now() > startLifetime + maxLifetime) killNow = true;
  Schedule("CheckLifeTime", 1.0f);
}

void ConditionalDeath::CheckConditions() {
  if (killNow) {
    if (Health* health = Health::Of(object())) {
      health->AdjustHealth(-999.0f, &object(), true);
    } else {
      Destroy(&object());
    }
    // An object that survives the damage is hit again a second later; one already destroyed must
    // not be scheduled.
    if (!object().IsDestroyed()) Schedule("CheckConditions", 1.0f);
    return;
  }
  Schedule("CheckConditions", 1.0f);
}

RK_REGISTER_COMPONENT(ConditionalDeath, [](rk::TypeBuilder<ConditionalDeath>& t) {
  t.Field("maxDistance", &ConditionalDeath::maxDistance);
  t.Field("maxLifetime", &ConditionalDeath::maxLifetime);
  t.Operation("CheckDistance", &ConditionalDeath::CheckDistance);
  t.Operation("CheckLifeTime", &ConditionalDeath::CheckLifeTime);
  t.Operation("CheckConditions", &ConditionalDeath::CheckConditions);
});

}  // namespace rk::game
