/*
 * Start records the creation time and makes the first Schrink call; Schrink then picks its phase
 * from the time elapsed and schedules itself every 0.1 s until it destroys the object.
 */
#include "game/components/SchrinkAndDestroy.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void SchrinkAndDestroy::Start() {
  creationTime = static_cast<float>(game().time().time());
  Schrink();
}

void SchrinkAndDestroy::Schrink() {
  float t = static_cast<float>(game().time().time());
  float c = creationTime;
  if (t < c + growDuration) {
    // Compounds on the current scale: ten steps, about a second, give 1.01^10, or roughly 1.105
    // times the size.
    transform().SetLocalScale(transform().localScale() * 1.01f);
  }
  if (t > c + growDuration && t < c + growDuration + schrinkDuration) {
    transform().SetLocalScale(transform().localScale() * 0.99f);
  }
  if (t > c + destroyAfterSeconds) {
    Destroy(&object());
    return;
  }
  // With 0, the call from Start sees t equal to c, so the destroy test above fails and no further
  // call is scheduled.
  if (destroyAfterSeconds > 0.0f) Schedule("Schrink", 0.1f);
}

RK_REGISTER_COMPONENT(SchrinkAndDestroy, [](rk::TypeBuilder<SchrinkAndDestroy>& t) {
  t.Field("growDuration", &SchrinkAndDestroy::growDuration);
  t.Field("schrinkDuration", &SchrinkAndDestroy::schrinkDuration);
  t.Field("destroyAfterSeconds", &SchrinkAndDestroy::destroyAfterSeconds);
  t.Field("updateIceRegister", &SchrinkAndDestroy::updateIceRegister);
  t.Operation("Schrink", &SchrinkAndDestroy::Schrink);
});

}  // namespace rk::game
