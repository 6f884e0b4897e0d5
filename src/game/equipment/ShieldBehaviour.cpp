/*
 * Draws a ring around the rocket, shows its strength by colour and width, and ends it when the
 * rocket is gone. Start places and joins the ring, builds its outline once and sets off three
 * self-repeating timers. They share alphaAmount: a contact raises it, ShieldHitEffect lowers it
 * and AdjustAppearance copies it to the line. StabiliseShield watches the player reference.
 */
#include "game/equipment/ShieldBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Health.h"

namespace rk::game {

namespace {

constexpr int kShieldLayer = 12;
constexpr int kPlayerBulletLayer = 13;
constexpr int kRocketLayer = 14;
constexpr int kExhaustLayer = 21;
constexpr float kAppearanceInterval = 0.05f;
constexpr float kStabiliseInterval = 0.1f;
constexpr float kFaintAlpha = 0.2f;
constexpr float kFadeStep = 0.03f;

}  // namespace

// The limits are strict, so a strength of exactly 0.8 already gives the second colour.
Vec3 ShieldBehaviour::StrengthColour(float strength) {
  if (strength > 0.8f) return {0.0f, 0.8f, 0.6f};
  if (strength > 0.6f) return {1.0f, 1.0f, 0.3f};
  if (strength > 0.4f) return {1.0f, 0.6f, 0.0f};
  if (strength > 0.2f) return {1.0f, 0.2f, 0.0f};
  return {0.8f, 0.0f, 0.4f};
}

float ShieldBehaviour::StrengthWidth(float strength) {
  return std::min(0.2f + 3.0f * strength, 1.5f);
}

void ShieldBehaviour::Start() {
  // Rings touch neither each other, nor the player's bullets, the rocket or exhaust puffs.
  if (PhysicsWorld* world = scene().physics()) {
    // The list includes the shield layer itself, which keeps two rings of one rocket from
    // colliding.
    for (int other : {kShieldLayer, kPlayerBulletLayer, kRocketLayer, kExhaustLayer}) {
      world->SetLayerCollision(kShieldLayer, other, false);
    }
  }
  if (SceneObject* p = FindWithTag("Player")) {
    player = p->ref();
    // The ring is centred on the rocket before the joint connects the two bodies.
    transform().SetPosition(p->transform().position());
    if (auto* joint = object().Get<FixedJoint>()) joint->SetConnectedBody(p->Get<Body>());
  }
  // Hides the sprite completely, leaving the line as the visible ring.
  if (auto* sprite = object().Get<SpriteRenderer>()) sprite->color = Color{0, 0, 0, 0};
  if (auto* l = object().Get<LineRenderer>()) {
    line = Ref<LineRenderer>(l);
    // Points are relative to the ring's object, so the outline moves along without being rebuilt.
    l->useWorldSpace = false;
    // The extra point closes the circle by landing on the first one.
    l->SetPositionCount(segments + 1);
  }
  // Needs `line` and its point count, both set just above.
  CreatePoints();
  AdjustAppearance();
  ShieldHitEffect();
  Schedule("StabiliseShield", 0.05f);
}

// Sine gives x and cosine y, so the angle runs clockwise from the top. With 360 segments the
// points go from 1 to 361 degrees in steps of one.
void ShieldBehaviour::CreatePoints() {
  angle = angle + 1.0f;
  if (angle > 360.0f) angle = 0.0f;
  LineRenderer* l = line.get();
  for (int i = 0; i <= segments; ++i) {
    const float r = Deg2Rad(angle);
    if (l != nullptr) l->SetPosition(i, Vec3{std::sin(r) * xradius, std::cos(r) * yradius, 0.0f});
    angle += 360.0f / static_cast<float>(segments);
  }
}

void ShieldBehaviour::AdjustAppearance() {
  if (Health* health = Health::Of(object())) {
    // Exactly 0 (a ring that has just died) keeps the last strength shown.
    if (health->percentageHealth != 0.0f) shieldHealth = health->percentageHealth;
  }
  const Vec3 c = StrengthColour(shieldHealth);
  redAmount = c.x;
  greenAmount = c.y;
  blueAmount = c.z;
  if (LineRenderer* l = line.get()) {
    l->startColor = l->endColor = Color{redAmount, greenAmount, blueAmount, alphaAmount};
    l->widthMultiplier = StrengthWidth(shieldHealth);
  }
  Schedule("AdjustAppearance", kAppearanceInterval);
}

void ShieldBehaviour::ShieldHitEffect() {
  // From a full flash at 1.0 this takes 27 steps, about 1.35 seconds, and ends near 0.19.
  if (alphaAmount > kFaintAlpha) alphaAmount -= kFadeStep;
  Schedule("ShieldHitEffect", kAppearanceInterval);
}

void ShieldBehaviour::OnContactBegin(const Contact& /*contact*/) {
  // The flash becomes visible at the next AdjustAppearance, and a new contact restarts the fade.
  alphaAmount = 1.0f;
}

// Re-arms only while the rocket exists, so the kill below is issued once by this timer.
void ShieldBehaviour::StabiliseShield() {
  if (player) {
    Schedule("StabiliseShield", kStabiliseInterval);
    return;
  }
  // The rocket is gone: the ring goes too. A certain kill, since an ordinary hit on a ring is
  // capped far below the strength of a strong ring.
  if (Health* health = Health::Of(object())) health->AdjustHealth(-999.0f, nullptr, true);
}

RK_REGISTER_COMPONENT(ShieldBehaviour, [](TypeBuilder<ShieldBehaviour>& t) {
  t.Field("shieldHealth", &ShieldBehaviour::shieldHealth);
  t.Field("alphaAmount", &ShieldBehaviour::alphaAmount);
  t.Operation("AdjustAppearance", &ShieldBehaviour::AdjustAppearance);
  t.Operation("ShieldHitEffect", &ShieldBehaviour::ShieldHitEffect);
  t.Operation("StabiliseShield", &ShieldBehaviour::StabiliseShield);
});

}  // namespace rk::game
