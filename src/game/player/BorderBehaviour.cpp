#include "game/player/BorderBehaviour.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"

namespace rk::game {

namespace {
constexpr float kShift = 5.0f;
constexpr float kDeep = 5.0f;        // deeper than this doubles the push
constexpr float kOtherExtra = 2.0f;  // bodies other than the rocket are pushed as if deeper
}  // namespace

void BorderBehaviour::Start() {
  if (auto* sprite = object().Get<SpriteRenderer>()) {
    Color c = sprite->color;
    c.a = 0.0f;
    sprite->color = c;
  }
  Vec3 p = transform().position();
  if (pushLeft) p.x -= kShift;
  if (pushRight) p.x += kShift;
  if (pushDown) p.y -= kShift;
  if (pushUp) p.y += kShift;
  transform().SetPosition(p);
}

void BorderBehaviour::OnTriggerStay(Collider& other) {
  SceneObject& obj = other.object();
  if (obj.CompareTag("IgnoreGravity")) return;
  Body* body = other.attachedBody();
  Collider* mine = object().Get<Collider>();
  if (!body || !mine) return;
  const Vec2 v = body->Velocity();
  if (pushLeft) xForce = v.x < 0.0f ? -0.5f : -1.0f;
  if (pushRight) xForce = v.x > 0.0f ? 0.5f : 1.0f;
  if (pushUp) yForce = v.y > 0.0f ? 0.5f : 1.0f;
  if (pushDown) yForce = v.y < 0.0f ? -0.5f : -1.0f;
  pushVector = Vec3(xForce, yForce, 0.0f);

  std::optional<float> distance = PhysicsWorld::Distance(*mine, other);
  if (!distance) return;
  float s = *distance;  // negative while overlapping, by the depth
  float p = inputMultiplier;
  if (-s > kDeep) p *= 2.0f;  // far into the strip: push twice as hard
  // Other bodies get the extra 2 units added to their depth, which keeps the push pointing
  // into the play area even at the strip's edge.
  if (!obj.CompareTag("Player")) s -= kOtherExtra;
  const float scale = s * p * std::pow(body->Mass(), 0.8f) * -0.5f;
  body->AddForce(Vec2(pushVector.x * scale, pushVector.y * scale));
}

RK_REGISTER_COMPONENT(BorderBehaviour, [](TypeBuilder<BorderBehaviour>& t) {
  t.Field("pushLeft", &BorderBehaviour::pushLeft);
  t.Field("pushRight", &BorderBehaviour::pushRight);
  t.Field("pushUp", &BorderBehaviour::pushUp);
  t.Field("pushDown", &BorderBehaviour::pushDown);
  t.Field("inputMultiplier", &BorderBehaviour::inputMultiplier);
});

}  // namespace rk::game
