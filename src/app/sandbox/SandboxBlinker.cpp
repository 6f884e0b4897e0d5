/*
 * Start sets two independent clocks going: a timer that toggles the target, and a coroutine. Both
 * report to the run's shared RunCounters.
 */
#include "SandboxBlinker.h"

#include "../RunCounters.h"
#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace rk::app {

void SandboxBlinker::Start() {
  Schedule("Blink", period);
  StartRoutine(CountSeconds());
}

void SandboxBlinker::Blink() {
  // Without a target nothing is toggled or counted, but the timer is still re-armed below.
  if (target) {
    target->SetActive(!target->ActiveSelf());
    RunCounters::Of(game()).Add("blinks");
  }
  Schedule("Blink", period);  // re-arms itself
}

Routine SandboxBlinker::CountSeconds() {
  Wait second(1.0f);
  for (;;) {
    // The wait comes before the count, so a second is counted only once it has passed.
    co_await second;
    RunCounters::Of(game()).Add("routineSeconds");
  }
}

}  // namespace rk::app

RK_REGISTER_COMPONENT(rk::app::SandboxBlinker, [](rk::TypeBuilder<rk::app::SandboxBlinker>& t) {
  t.Field("target", &rk::app::SandboxBlinker::target);
  t.Field("period", &rk::app::SandboxBlinker::period);
  t.Operation("Blink", &rk::app::SandboxBlinker::Blink);
});
