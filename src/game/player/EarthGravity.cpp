/*
 * The pull is recalculated on a timer and kept in powerVector, which each physics step applies
 * while the body is below the limit.
 */
#include "game/player/EarthGravity.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"

namespace rk::game {

void EarthGravity::Start() {
  CalculatePowerVector();
}

void EarthGravity::CalculatePowerVector() {
  Body* body = object().Get<Body>();
  const float y = transform().position().y;
  if (body && y < yZeroGravity) {
    // With the limit at 100, a body of mass 2 at height 40 and multiplier 1 gets -(100 - 40) * 2 =
    // -120.
    power = -(yZeroGravity - y) * body->Mass() * forceMultiplier;
    Schedule("CalculatePowerVector", 0.1f);
  } else {
    power = 0.0f;
    Schedule("CalculatePowerVector", 1.0f);
  }
  powerVector = Vec2(0.0f, power);
}

void EarthGravity::FixedUpdate() {
  if (transform().position().y >= yZeroGravity) return;
  if (Body* body = object().Get<Body>()) body->AddForce(powerVector);
}

RK_REGISTER_COMPONENT(EarthGravity, [](TypeBuilder<EarthGravity>& t) {
  t.Field("yZeroGravity", &EarthGravity::yZeroGravity);
  t.Field("forceMultiplier", &EarthGravity::forceMultiplier);
  t.Operation("CalculatePowerVector", &EarthGravity::CalculatePowerVector);
});

}  // namespace rk::game
