/*
 * Start arms one timer; when it fires, the game-wide time scale changes and stays so, since
 * nothing here sets it back.
 */
#include "game/player/SlowDownTime.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void SlowDownTime::Start() {
  Schedule("SlowDownTheTime", delay);
}

void SlowDownTime::SlowDownTheTime() {
  game().time().SetTimeScale(timescale);
}

RK_REGISTER_COMPONENT(SlowDownTime, [](TypeBuilder<SlowDownTime>& t) {
  t.Field("timescale", &SlowDownTime::timescale);
  t.Field("delay", &SlowDownTime::delay);
  t.Operation("SlowDownTheTime", &SlowDownTime::SlowDownTheTime);
});

}  // namespace rk::game
