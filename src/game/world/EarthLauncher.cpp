/*
 * Flies a launch stage and takes it apart as its fuel runs out. ManagePower burns fuel and adjusts
 * the power multiplier every 0.1 s, while FixedUpdate turns throttle, multiplier and remaining
 * fuel into lift. GenerateFlame follows the throttle that FixedUpdate leaves in verticalPush.
 * CheckLeft, CheckRight and CheckMain watch fuelVolume and let go of the boosters and the stage at
 * falling levels.
 */
#include "game/world/EarthLauncher.h"

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "engine/physics/FixedJoint.h"
#include "game/combat/Health.h"
#include "game/player/Push.h"

namespace rk::game {

float EarthLauncher::FuelLoss(float v, float y) {
  // Full throttle at height 700 burns 0.0007 * 2 = 0.0014 per call. Below 650 a full tank lasts
  // about 1430 calls, some 143 s at one call every 0.1 s. A stick pulled back burns nothing.
  const float multiplier = y < 650.0f ? 1.0f : y < 750.0f ? 2.0f : y < 850.0f ? 10.0f : 100.0f;
  return std::max(0.0f, v) * 0.0007f * multiplier;
}

void EarthLauncher::Start() {
  if (SceneObject* p = FindWithTag("Player")) {
    player = p->ref();
    if (auto* push = p->Get<Push>()) playerPush = push;
  }
  powerInertiaMultiplier = 0.8f;
  power = 110.0f;
  Schedule("ManagePower", 0.1f);
  Schedule("GenerateFlame", 0.1f);
  Schedule("CheckLeft", 1.0f);
  Schedule("CheckRight", 1.0f);
  Schedule("CheckMain", 1.0f);
}

float EarthLauncher::Stick() const {
  return Clamp(game().input().GetAxis("Vertical"), -1.0f, 1.0f);
}

int EarthLauncher::Touches() const {
  // Without the rocket's flight control there is no first press to wait for.
  const Push* push = playerPush.get();
  // 0 means no lift yet, 1 forces full throttle, and anything above leaves the stick in charge;
  // the fallback of 2 therefore gives stick control at once.
  return push != nullptr ? push->touches : 2;
}

void EarthLauncher::ManagePower() {
  // The throttle in use: full during the launch run (first press to second), as the lift has.
  const float v = Touches() == 1 ? 1.0f : Stick();
  const float y = player ? player.get()->transform().position().y : 0.0f;
  // The same height steps as in FuelLoss, which does not read this field; a change to one needs
  // the same change in the other.
  fuelLossMultiplier = y < 650.0f ? 1.0f : y < 750.0f ? 2.0f : y < 850.0f ? 10.0f : 100.0f;
  // An empty tank stays empty: below zero it would push the stage down. Before lift-off
  // (no counted press yet) the stick gives no lift, so it burns no fuel either.
  if (Touches() > 0) fuelVolume = std::max(0.0f, fuelVolume - FuelLoss(v, y));
  if (v > 0.01f && powerInertiaMultiplier < 1.0f) {
    // Full throttle adds 0.02 per call. Once the multiplier reaches 1 the other branch takes 0.01
    // off again, so it hovers around 1; without throttle it loses 0.1 per second.
    powerInertiaMultiplier += v * 0.02f;
  } else {
    powerInertiaMultiplier -= 0.01f;
  }
  const float angle = WrapAngle360(transform().rotation());
  // The angle is wrapped to a full turn, so a tilt of -30 degrees reads 330 and counts as well.
  // The damage comes to about 2 points per second.
  if (angle > 25.0f && angle < 335.0f) {
    if (Health* h = Health::Of(object())) h->AdjustHealth(-0.2f, nullptr, false);
  }
  Schedule("ManagePower", 0.1f);
}

void EarthLauncher::FixedUpdate() {
  float v = Stick();
  verticalPush = v;
  const int touches = Touches();
  if (touches == 1) {
    // verticalPush is set too, so that the flames match the forced throttle.
    verticalPush = v = 1.0f;
    if (powerInertiaMultiplier < 1.0f) powerInertiaMultiplier += 0.01f;
  }
  Body* body = object().body;
  if (body == nullptr) return;
  // Damping acts on the velocity along the lift direction (signed), so a falling stage is
  // slowed, not pulled down faster.
  const float along = Dot(body->Velocity(), transform().Up());
  // With power 110, multiplier 0.8, a full tank, full throttle and a speed of 10 along the lift,
  // this is 176 - 20 = 156. Fuel is a factor, so lift fades as the tank empties. Before the first
  // press even the damping is off.
  liftForce =
      touches == 0 ? 0.0f : power * 2.0f * powerInertiaMultiplier * fuelVolume * v - 2.0f * along;
  // Applied in the stage's own frame, so a tilted stage is pushed sideways too.
  body->AddForceLocal({0.0f, liftForce});
}

void EarthLauncher::GenerateFlame() {
  const float v = verticalPush;
  if (v > 0.01f) {
    if (flamePrefab) {
      const Vec2 offset = Rotate({0.0f, flameOffsetY}, transform().rotation());
      SceneObject* flame =
          Instantiate(flamePrefab, transform().position() + Vec3{offset.x, offset.y, 0.0f},
                      transform().rotation());
      if (flame != nullptr) {
        spawnInstance = flame->ref();
        if (flame->body != nullptr && object().body != nullptr) {
          // The flame starts with the stage's velocity, so a fast stage does not leave it behind
          // at once.
          flame->body->SetVelocity(object().body->Velocity());
        }
      }
    }
    // The gap shrinks with throttle: 0.55 s at half, 0.1 s at full.
    Schedule("GenerateFlame", std::max(0.1f, 1.0f - 0.9f * v));
  } else {
    Schedule("GenerateFlame", 0.5f);
  }
}

// Releases a booster over several calls. While the joint exists its break force is set to 0 so
// that it gives way; a later call that finds no joint marks the booster released, and from then on
// each call adds torque and 0.5 damage. Returns false once no booster of that name is found, which
// ends the caller's polling.
bool EarthLauncher::CheckBooster(const char* name, float releaseAt, float torque, bool& released) {
  SceneObject* booster = Find(name);
  if (booster == nullptr) return false;
  if (fuelVolume <= releaseAt) {
    if (auto* joint = booster->Get<FixedJoint>()) {
      joint->breakForce = 0.0f;
    } else {
      released = true;
    }
    if (released) {
      if (booster->body != nullptr) booster->body->AddTorque(torque);
      if (Health* h = Health::Of(*booster)) h->AdjustHealth(-0.5f, nullptr, false);
    }
  }
  return true;
}

void EarthLauncher::CheckLeft() {
  // The left booster goes first, at 0.55 against 0.5 for the right, and the opposite torque signs
  // make them tumble in opposite directions.
  if (CheckBooster("LeftL1L", 0.55f, 100.0f, leftReleased)) Schedule("CheckLeft", 0.2f);
}

void EarthLauncher::CheckRight() {
  if (CheckBooster("RightL1L", 0.5f, -200.0f, rightReleased)) Schedule("CheckRight", 0.2f);
}

void EarthLauncher::CheckMain() {
  // Unlike the boosters, the stage takes damage from the moment fuel is this low, even while its
  // joint still holds.
  if (fuelVolume <= 0.1f) {
    if (auto* joint = object().Get<FixedJoint>()) {
      joint->breakForce = 0.0f;
    } else {
      mainReleased = true;
      if (Body* body = object().body) {
        body->AddForce({Stick() * 100.0f, -10.0f});
        body->AddTorque(-100.0f);
      }
    }
    if (Health* h = Health::Of(object())) h->AdjustHealth(-0.5f, nullptr, false);
  }
  Schedule("CheckMain", 0.2f);
}

RK_REGISTER_COMPONENT(EarthLauncher, [](rk::TypeBuilder<EarthLauncher>& t) {
  t.Field("flamePrefab", &EarthLauncher::flamePrefab);
  t.Field("flameOffsetY", &EarthLauncher::flameOffsetY);
  t.Field("fuelVolume", &EarthLauncher::fuelVolume);
  t.Field("power", &EarthLauncher::power);
  t.Field("liftForce", &EarthLauncher::liftForce);
  t.Field("powerInertiaMultiplier", &EarthLauncher::powerInertiaMultiplier);
  t.Field("fuelLossMultiplier", &EarthLauncher::fuelLossMultiplier);
  // Start and the methods themselves schedule these by name, so the strings must stay the same.
  t.Operation("ManagePower", &EarthLauncher::ManagePower);
  t.Operation("GenerateFlame", &EarthLauncher::GenerateFlame);
  t.Operation("CheckLeft", &EarthLauncher::CheckLeft);
  t.Operation("CheckRight", &EarthLauncher::CheckRight);
  t.Operation("CheckMain", &EarthLauncher::CheckMain);
});

}  // namespace rk::game
