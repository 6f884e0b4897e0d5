// The manoeuvres of FlightPatterns: the weighted pattern draw, the nine patterns, their
// timer targets and the two health modes. Every pattern pre-empts whatever was scheduled
// (all one-shot timers of the component are cancelled), steers at once and schedules its
// own follow-ups, ending with the next scheduler pass.
#include <string>

#include "engine/core/Game.h"
#include "engine/physics/Body.h"
#include "game/ai/FlightPatterns.h"

namespace rk::game {

void FlightPatterns::PickBehaviour() {
  if (!player || attackPs.empty()) return;
  Random& random = game().random();
  const int n = static_cast<int>(attackPs.size());
  // Rejection sampling: a drawn pattern is kept with probability min(weight, 1), so the
  // chances are proportional to the weights capped at 1. The loop ends because every entry
  // of the list has a weight above 0.
  for (;;) {
    const int i = random.Range(0, n);
    const float r = random.Value();
    if (r < attackPs[static_cast<size_t>(i)]) {
      Schedule(attackFs[static_cast<size_t>(i)], 0.0f);
      return;
    }
  }
}

void FlightPatterns::RandomSide() {
  rotateXDegreesSign = 1.0f;
  if (Draw(0.0f, 1.0f) < 0.5f) rotateXDegreesSign = -1.0f;
}

void FlightPatterns::Hover() {
  power = 0.0f;
  CancelAll();
  RotateToTarget();
  Log("Hover(). Power = ");
  for (int i = 0; i < 10; ++i) Schedule("ReduceVelocity", 0.1f * static_cast<float>(i));
  Schedule("InvokeManager", 1.0f);
}

void FlightPatterns::StrategicBackwards() {
  power = backwardsPower;
  CancelAll();
  RotateToTarget();
  Log("StrategicBackwards(). Power = ");
  Schedule("InvokeManager", 1.0f);
}

void FlightPatterns::AimOffPattern(const char* name, float newPower, float angle, float resetAt,
                                   float nextPassAt) {
  power = newPower;
  angleXDegrees = angle;
  RandomSide();
  rotateXDegrees = true;
  CancelAll();
  RotateToTarget();
  Log((std::string(name) + "(). Power = ").c_str());
  Schedule("ResetRotateXDegrees", resetAt);
  Schedule("InvokeManager", nextPassAt);
}

void FlightPatterns::RotateThenForward() {
  AimOffPattern("RotateThenForward", startPower * 0.8f, 75.0f, 1.5f, 2.0f);
}

void FlightPatterns::RotateThenBackwards() {
  AimOffPattern("RotateThenBackwards", backwardsPower * 0.8f, 115.0f, 2.5f, 3.0f);
}

void FlightPatterns::ShortDiagonalCross() {
  AimOffPattern("ShortDiagonalCross", startPower * 0.5f, 60.0f, 1.0f, 1.5f);
}

void FlightPatterns::MediumDiagonalCross() {
  AimOffPattern("MediumDiagonalCross", startPower * 0.5f, 60.0f, 3.0f, 3.5f);
}

void FlightPatterns::LongDiagonalCross() {
  AimOffPattern("LongDiagonalCross", startPower * 0.5f, 60.0f, 5.0f, 5.5f);
}

void FlightPatterns::ForcedCollision() {
  power = backwardsPower;
  forcedCollsionMode = true;
  CancelAll();
  rotateXDegrees = false;
  RotateToTarget();
  Log("ForcedCollision(). Power = ");
  Schedule("StartForwardOverdrive", 1.0f);
  Schedule("RotateToTarget", 2.0f);
  Schedule("RotateToTarget", 3.0f);
  Schedule("RotateToTarget", 4.0f);
  Schedule("ResetForcedCollisionMode", 3.99f);
  Schedule("InvokeManager", 4.0f);
}

void FlightPatterns::RestoreIdealRange() {
  CancelAll();
  RotateToTarget();
  Log("RestoreIdealRange(). Power = ");
  for (int i = 0; i < 10; ++i) Schedule("PowerBasedOnIdealRange", 0.1f * static_cast<float>(i));
  Schedule("InvokeManager", 1.0f);
}

void FlightPatterns::StartForwardOverdrive() {
  power = startPower * 1.5f;
  maxVelocity = startMaxVelocity * 1.5f;
}

void FlightPatterns::ResetForcedCollisionMode() {
  forcedCollsionMode = false;
  power = startPower;
  maxVelocity = startMaxVelocity;
}

void FlightPatterns::PowerBasedOnIdealRange() {
  if (!player) return;
  power = distanceToPlayer > idealRange ? 0.5f * startPower : 0.5f * backwardsPower;
}

void FlightPatterns::ReduceVelocity() {
  if (Body* body = MyBody()) body->SetVelocity(body->Velocity() * 0.9f);
}

void FlightPatterns::BackwardsWhenHealthBelow40() {
  if (!player) return;
  if (distanceToPlayer < 2.0f * shootRange && HealthFraction() < 0.4f) {
    idle = false;
    power = backwardsPower;
    Log("BackwardsWhenHealthBelow40(). Power = ");
    CancelAll();
    RotateToTarget();
  }
  Schedule("InvokeManager", 2.0f);
}

void FlightPatterns::FleeWhenHealthBelow20() {
  if (!player) return;
  if (distanceToPlayer < shootRange && HealthFraction() < 0.2f) {
    power = startPower;
    behaviourMode = "flee";
    idle = false;
    Log("FleeWhenHealthBelow20(). Power = ");
    CancelAll();
    RotateToTarget();
  }
  Schedule("InvokeManager", 6.0f);
}

}  // namespace rk::game
