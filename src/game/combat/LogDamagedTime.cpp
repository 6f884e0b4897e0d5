/*
 * Samples the health fraction of the Health on the same object through two self-re-arming timers:
 * the first waits until that health is initialised, then hands over to the second, which logs new
 * lows.
 */
#include "game/combat/LogDamagedTime.h"

#include <sstream>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "game/combat/Health.h"

namespace rk::game {

void LogDamagedTime::Start() {
  WaitForHealth();
}

void LogDamagedTime::WaitForHealth() {
  Health* health = Get<Health>();
  if (health == nullptr || !health->healthInitialised) {
    Schedule("WaitForHealth", 0.02f);
    return;
  }
  startHealth = currentHealth = health->percentageHealth;
  Schedule("CheckHealth", 0.05f);
}

void LogDamagedTime::CheckHealth() {
  Health* health = Get<Health>();
  if (health == nullptr) return;
  // currentHealth holds the lowest fraction sampled so far and ignores healing: after 0.03, a rise
  // to 0.5 and a fall to 0.04 logs nothing.
  if (health->percentageHealth < currentHealth) {
    currentHealth = health->percentageHealth;
    if (currentHealth > 0.95f || currentHealth < 0.05f) {
      std::ostringstream line;
      line << "Time = " << game().time().time();
      game().log().Line(line.str());
    }
  }
  Schedule("CheckHealth", 0.05f);
}

RK_REGISTER_COMPONENT(LogDamagedTime, [](rk::TypeBuilder<LogDamagedTime>& t) {
  t.Operation("WaitForHealth", &LogDamagedTime::WaitForHealth);
  t.Operation("CheckHealth", &LogDamagedTime::CheckHealth);
});

}  // namespace rk::game
