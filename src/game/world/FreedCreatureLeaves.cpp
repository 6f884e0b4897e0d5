/*
 * Waits for the captive on the same object to be released, then drives the creature away from the
 * player and fades it out. CheckReleased polls until then and fixes leftAt and leaveDirection
 * once. From there FixedUpdate steers by the direction at the physics rate, while FadeStep runs on
 * its own timer and finally destroys the object.
 */
#include "game/world/FreedCreatureLeaves.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/Utils.h"
#include "game/world/FreeCapturedCreature.h"

namespace rk::game {

float FreedCreatureLeaves::Now() const {
  return static_cast<float>(game().time().time());
}

void FreedCreatureLeaves::Start() {
  Schedule("CheckReleased", 0.5f);
}

void FreedCreatureLeaves::CheckReleased() {
  auto* captive = object().Get<FreeCapturedCreature>();
  if (captive == nullptr || !captive->released) {
    Schedule("CheckReleased", 0.2f);
    return;
  }
  leaving = true;
  leftAt = Now();
  Vec2 away{0.0f, 1.0f};
  if (SceneObject* p = FindWithTag("Player")) {
    away = Utils::UnitVector(transform().position().xy() - p->transform().position().xy());
  }
  // A zero direction would give no push at all, so straight up stands in for it.
  if (LengthSquared(away) == 0.0f) away = {0.0f, 1.0f};
  leaveDirection = Rotate(away, game().random().Range(-30.0f, 30.0f));
  // With the default 4 s the first fade step comes at 2 s, where t is 0.5 and alpha is still 1, so
  // the fade starts without a jump.
  Schedule("FadeStep", 0.5f * leaveSeconds);
}

void FreedCreatureLeaves::FixedUpdate() {
  if (!leaving) return;
  Body* body = object().body;
  if (body == nullptr) return;
  // Turn the nose along the way out, then swim.
  const float heading = Rad2Deg(std::atan2(leaveDirection.y, leaveDirection.x));
  const float off = DeltaAngle(transform().rotation(), heading);
  body->AddTorque(off * 0.02f * body->Mass());
  // Multiplying by the mass gives light and heavy creatures the same acceleration.
  body->AddForce(leaveDirection * swimForce * body->Mass());
}

void FreedCreatureLeaves::FadeStep() {
  const float t = (Now() - leftAt) / leaveSeconds;
  if (t >= 1.0f) {
    Destroy(&object());
    return;
  }
  const float alpha = Clamp01(2.0f * (1.0f - t));
  for (SpriteRenderer* sprite : object().FindAllInChildren<SpriteRenderer>(true)) {
    sprite->color.a = alpha;
  }
  Schedule("FadeStep", 0.05f);
}

RK_REGISTER_COMPONENT(FreedCreatureLeaves, [](rk::TypeBuilder<FreedCreatureLeaves>& t) {
  t.Field("swimForce", &FreedCreatureLeaves::swimForce);
  t.Field("leaveSeconds", &FreedCreatureLeaves::leaveSeconds);
  t.Field("leaving", &FreedCreatureLeaves::leaving);
  t.Operation("CheckReleased", &FreedCreatureLeaves::CheckReleased);
  t.Operation("FadeStep", &FreedCreatureLeaves::FadeStep);
});

}  // namespace rk::game
