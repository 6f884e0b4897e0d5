/*
 * Gives an object its first spin, drift, size and, if asked, health, all in Start. The torque
 * worked out there is kept in torqueFloat, and ApplyTorque reuses it at each interval to keep the
 * spin up. The repeats last only as long as the player exists.
 */
#include "game/world/DriftingObjects.h"

#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "game/combat/Health.h"
#include "game/components/Utils.h"

namespace rk::game {

namespace {

// A random starting health never leaves an object at zero: it would die at its first hit of
// any size, or at its first regeneration tick, without having been touched.
constexpr float kLowestRandomHealth = 0.1f;

}  // namespace

void DriftingObjects::Start() {
  Random& random = game().random();
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  if (randomHealth) {
    if (Health* health = object().Get<Health>()) {
      // The random fraction becomes the object's real health, bar included, so that it is
      // more than a number the next health change overwrites.
      const float fraction = std::max(kLowestRandomHealth, random.Range(0.0f, 1.0f));
      health->percentageHealth = fraction;
      // Health that is already set up is changed by the difference: with a maximum and current
      // value of 50 and a fraction of 0.4, the adjustment is 20 - 50 = -30. Otherwise just the
      // fraction is stored.
      if (health->healthInitialised) {
        health->AdjustHealth(fraction * health->maxHealth - health->currentHealth, nullptr, false);
      }
    }
  }
  Body* body = object().body;
  const float m = body != nullptr ? body->Mass() : 0.0f;
  // Mass counts squared: mass 2 at torqueSpeed 1 gives 2 * 2 * 5 = 20, which the random factor
  // below turns into 10 to 40 in either direction.
  torqueFloat = m * m * torqueSpeed * 5.0f;
  if (randomiseTorqueSpeed) {
    torqueFloat *= random.Range(0.5f, 2.0f);
    torqueFloat *= random.Value() > 0.5f ? 1.0f : -1.0f;
  }
  if (randomiseMoveSpeed) {
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-1.0f, 1.0f);
    // Reduced to a unit vector, so the random pair sets the direction and not the strength of the
    // drift.
    moveVector = Utils::UnitVector(Vec2{x, y});
  } else {
    // Not normalised: the length of this vector scales the force.
    moveVector = {moveSpeedX, moveSpeedY};
  }
  if (body != nullptr) {
    body->AddTorque(torqueFloat);
    // The factor m cancels the mass, so heavy and light objects with the same moveSpeed gain the
    // same speed.
    body->AddForce(moveVector * (m * moveSpeed * 50.0f));
  }
  if (randomiseDimensions) {
    const Vec3 s = transform().localScale();
    const float fx = random.Range(0.7f, 1.3f);
    const float fy = random.Range(0.7f, 1.3f);
    // The two axes are drawn separately, so the proportions change as well as the size. This comes
    // after the forces, which use the mass read before the resize.
    transform().SetLocalScale({s.x * fx, s.y * fy, s.z});
  }
  if (torqueInterval > 0.0f) Schedule("ApplyTorque", torqueInterval);
}

void DriftingObjects::ApplyTorque() {
  // The default is written back to the field, so from the first call on it reads 100.
  if (maxAngularVelocity == 0.0f) maxAngularVelocity = 100.0f;
  if (Body* body = object().body) {
    // The limit compares sizes only, so it holds for both directions of spin; above it the top-up
    // is skipped but the timer goes on.
    if (std::fabs(body->AngularVelocity()) < std::fabs(maxAngularVelocity)) {
      body->AddTorque(torqueFloat);
    }
  }
  if (player) Schedule("ApplyTorque", torqueInterval);
}

RK_REGISTER_COMPONENT(DriftingObjects, [](rk::TypeBuilder<DriftingObjects>& t) {
  t.Field("torqueSpeed", &DriftingObjects::torqueSpeed);
  t.Field("moveSpeed", &DriftingObjects::moveSpeed);
  t.Field("randomiseDimensions", &DriftingObjects::randomiseDimensions);
  t.Field("randomiseTorqueSpeed", &DriftingObjects::randomiseTorqueSpeed);
  t.Field("randomiseMoveSpeed", &DriftingObjects::randomiseMoveSpeed);
  t.Field("randomHealth", &DriftingObjects::randomHealth);
  t.Field("moveSpeedX", &DriftingObjects::moveSpeedX);
  t.Field("moveSpeedY", &DriftingObjects::moveSpeedY);
  t.Field("torqueInterval", &DriftingObjects::torqueInterval);
  t.Field("maxAngularVelocity", &DriftingObjects::maxAngularVelocity);
  t.Field("torqueFloat", &DriftingObjects::torqueFloat);
  t.Field("moveVector", &DriftingObjects::moveVector);
  t.Operation("ApplyTorque", &DriftingObjects::ApplyTorque);
});

}  // namespace rk::game
