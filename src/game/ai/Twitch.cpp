/*
 * Two self-rescheduling timers and the physics step share one torque value: one timer sets a
 * random push, the other zeroes it on fast spin, and the physics step applies and then shrinks it.
 */
#include "game/ai/Twitch.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"

namespace rk::game {

void Twitch::Start() {
  startTwitchInterval = twitchInterval;
  startTwitchMultiplier = twitchMultiplier;
  Schedule("NewTwitch", 1.0f);
  Schedule("LimitRotationSpeed", 1.0f);
}

void Twitch::NewTwitch() {
  if (headObjectProvided && !headObject) {
    // Scaling the values saved by Start, not the current ones, keeps repeated twitches from
    // compounding: a starting interval of 1 stays at 0.1.
    twitchInterval = startTwitchInterval * 0.1f;
    twitchMultiplier = startTwitchMultiplier * 10.0f;
  }
  Random& random = game().random();
  const float sign = random.Value() > 0.5f ? -1.0f : 1.0f;
  const float u = random.Range(0.5f, 1.5f);
  const Body* body = object().Get<Body>();
  const float mass = body != nullptr ? body->Mass() : 1.0f;
  // Mass scales the push, so heavier bodies get proportionally more torque; without a body it
  // counts as 1.
  torqueForce = u * (twitchMultiplier * sign) * 20.0f * mass;
  Schedule("NewTwitch", random.Range(0.5f * twitchInterval, 2.0f * twitchInterval));
}

void Twitch::LimitRotationSpeed() {
  if (const Body* body = object().Get<Body>()) {
    if (body->AngularVelocity() > 50.0f) torqueForce = 0.0f;
  }
  Schedule("LimitRotationSpeed", 0.1f);
}

void Twitch::FixedUpdate() {
  if (Body* body = object().Get<Body>()) body->AddTorque(torqueForce);
  // Decays after use, so the first step gets the full push: at 0.9, 20 becomes 18, then 16.2.
  torqueForce *= twitchDissipation;
}

RK_REGISTER_COMPONENT(Twitch, [](TypeBuilder<Twitch>& t) {
  t.Field("twitchInterval", &Twitch::twitchInterval);
  t.Field("twitchMultiplier", &Twitch::twitchMultiplier);
  t.Field("twitchDissipation", &Twitch::twitchDissipation);
  t.Field("headObject", &Twitch::headObject);
  t.Field("headObjectProvided", &Twitch::headObjectProvided);
  t.Field("startTwitchInterval", &Twitch::startTwitchInterval);
  t.Field("startTwitchMultiplier", &Twitch::startTwitchMultiplier);
  t.Field("torqueForce", &Twitch::torqueForce);
  t.Operation("NewTwitch", &Twitch::NewTwitch);
  t.Operation("LimitRotationSpeed", &Twitch::LimitRotationSpeed);
});

}  // namespace rk::game
