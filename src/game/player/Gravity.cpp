/*
 * For each overlapping body the pull is worked out afresh and stored, but applied only while the
 * body is below the speed limit.
 */
#include "game/player/Gravity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace rk::game {

namespace {
constexpr float kFastestPulled = 15.0f;
}

void Gravity::OnTriggerStay(Collider& other) {
  Body* body = other.attachedBody();
  if (!body) return;
  SceneObject& obj = other.object();
  if (!obj.InLoadedScene() || obj.CompareTag("IgnoreGravity")) return;
  rigidbodyToPush = body;
  const Vec2 offset = obj.transform().position().xy() - transform().position().xy();
  const Vec2 u = Normalized(offset);
  // The floor of 1 keeps the later division from reaching zero at the centre. At distance 4 and
  // strength 10 the acceleration is 10 / 2 = 5.
  const float d = std::max(1.0f, Length(offset));
  // Scaled by the mass, so the acceleration does not depend on it.
  forceToAdd = -u / std::sqrt(d) * gravityStrength * body->Mass();
  if (Length(body->Velocity()) < kFastestPulled) body->AddForce(forceToAdd);
}

RK_REGISTER_COMPONENT(Gravity, [](TypeBuilder<Gravity>& t) {
  t.Field("gravityStrength", &Gravity::gravityStrength);
});

}  // namespace rk::game
