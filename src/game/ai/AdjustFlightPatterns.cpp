/*
 * Waits for a watched object to disappear and then writes the replacement values into the
 * FlightPatterns on the same object. Start notes which of the two references were filled, so that
 * an unused slot is not taken for a death. MonitorObjects reschedules itself until the first loss
 * and then stops, so a second death changes nothing.
 */
#include "game/ai/AdjustFlightPatterns.h"

#include "engine/core/TypeRegistry.h"
#include "game/ai/FlightPatterns.h"

namespace rk::game {

void AdjustFlightPatterns::Start() {
  flightPatterns = object().Get<FlightPatterns>();
  if (!flightPatterns) return;
  if (objectToDie1) {
    objectAlive1 = true;
    ++objectsAttached;
  }
  if (objectToDie2) {
    objectAlive2 = true;
    ++objectsAttached;
  }
  // With both slots empty nothing could ever die, so no polling starts.
  if (objectsAttached > 0) MonitorObjects();
}

void AdjustFlightPatterns::MonitorObjects() {
  // A slot that was filled at the start and no longer resolves counts as a death; clearing the
  // flag records that it has been counted.
  if (objectAlive1 && !objectToDie1) {
    objectAlive1 = false;
    ++objectsDied;
  }
  if (objectAlive2 && !objectToDie2) {
    objectAlive2 = false;
    ++objectsDied;
  }
  if (objectsDied == 0) {
    Schedule("MonitorObjects", 1.0f);
    return;
  }
  FlightPatterns* fp = flightPatterns.get();
  if (fp == nullptr) return;
  // Values from 9999 upwards mean no change, while 0 and negative numbers are written as given.
  if (newTorquePower < 9999.0f) fp->torquePower = newTorquePower;
  if (newPower < 9999.0f) fp->startPower = newPower;
  if (newBackwardsPower < 9999.0f) fp->backwardsPower = newBackwardsPower;
  if (newBulletShootInterval < 9999.0f) fp->bulletShootInterval = newBulletShootInterval;
  // The shooting routine treats a burst below 1 as one shot, so any value is safe here.
  if (newBulletBurst <= 9998) fp->bulletBurst = newBulletBurst;
  if (newBulletBurstPause < 9999.0f) fp->bulletBurstPause = newBulletBurstPause;
}

RK_REGISTER_COMPONENT(AdjustFlightPatterns, [](rk::TypeBuilder<AdjustFlightPatterns>& t) {
  t.Field("objectToDie1", &AdjustFlightPatterns::objectToDie1);
  t.Field("objectToDie2", &AdjustFlightPatterns::objectToDie2);
  t.Field("newTorquePower", &AdjustFlightPatterns::newTorquePower);
  t.Field("newPower", &AdjustFlightPatterns::newPower);
  t.Field("newBackwardsPower", &AdjustFlightPatterns::newBackwardsPower);
  t.Field("newBulletShootInterval", &AdjustFlightPatterns::newBulletShootInterval);
  t.Field("newBulletBurstPause", &AdjustFlightPatterns::newBulletBurstPause);
  t.Field("newBulletBurst", &AdjustFlightPatterns::newBulletBurst);
  t.Field("objectsAttached", &AdjustFlightPatterns::objectsAttached);
  t.Field("objectsDied", &AdjustFlightPatterns::objectsDied);
  t.Operation("MonitorObjects", &AdjustFlightPatterns::MonitorObjects);
});

}  // namespace rk::game
