/*
 * Runs the boss as a short timed setup followed by a polling loop. The drones' values are captured
 * at 0.2 s and zeroed at 0.4 s; the order matters, because a later capture would save zeros and
 * hand them back on release. From 0.6 s CheckConditions applies the damage, recolours the sprite
 * by remaining health and frees the drones. The loop ends when the player no longer exists.
 */
#include "game/ai/BrainDeath.h"

#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ai/FlightPatterns.h"
#include "game/combat/Health.h"

namespace rk::game {

namespace {

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

void Tint(SceneObject& o, float delta) {
  if (auto* sprite = o.Get<SpriteRenderer>()) {
    const Color c = sprite->color;
    // FreezeDrones passes -0.3 and ActivateDrones +0.3 by default, so a channel at 0.8 goes to 0.5
    // and back; alpha is set to 1.
    sprite->color = Color{c.r + delta, c.g + delta, c.b + delta, 1.0f};
  }
}

}  // namespace

Ref<SceneObject>* BrainDeath::Drone(int i) {
  // The index must be 0 to 4 and is not checked. The result points at the field itself, so callers
  // see its current state.
  Ref<SceneObject>* drones[] = {&droneInstance1, &droneInstance2, &droneInstance3, &droneInstance4,
                                &droneInstance5};
  return drones[i];
}

bool* BrainDeath::Attached(int i) {
  bool* flags[] = {&droneAttached1, &droneAttached2, &droneAttached3, &droneAttached4,
                   &droneAttached5};
  return flags[i];
}

void BrainDeath::Start() {
  if (const auto* sprite = object().Get<SpriteRenderer>()) {
    startR = sprite->color.r;
    startG = sprite->color.g;
    startB = sprite->color.b;
  }
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  // Remembers which slots were filled, so that CheckConditions can tell a dead drone from a slot
  // that was never used.
  for (int i = 0; i < 5; ++i) *Attached(i) = !Drone(i)->empty();
  Schedule("CaptureDroneProperties", 0.2f);
  Schedule("FreezeDrones", 0.4f);
  Schedule("CheckConditions", 0.6f);
}

void BrainDeath::CaptureDroneProperties() {
  // The first drone stands for all of them: its values are given to every surviving drone on
  // release.
  SceneObject* d = droneInstance1.get();
  const FlightPatterns* fp = d != nullptr ? d->Get<FlightPatterns>() : nullptr;
  if (fp == nullptr) return;
  dronesShootRange = fp->shootRange;
  dronesPower = fp->GetStartPower();
  dronesBackwardsRange = fp->backwardsRange;
  dronesParticleInterval = fp->particleInterval;
}

void BrainDeath::FreezeDrones() {
  for (int i = 0; i < 5; ++i) {
    SceneObject* d = Drone(i)->get();
    if (d == nullptr) continue;
    if (auto* fp = d->Get<FlightPatterns>()) {
      fp->shootRange = 0.0f;
      fp->OverwriteStartPower(0.0f);
      fp->backwardsRange = 0.0f;
      fp->particleInterval = game().random().Range(5.0f, 10.0f);
    }
    Tint(*d, -colorChange);
  }
}

void BrainDeath::CheckConditions() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  for (int i = 0; i < 5; ++i) {
    if (*Attached(i) && !*Drone(i)) someDroneHasDied = true;
  }
  // The flag is never cleared here, and the cost is 5 per pass however many drones have died.
  if (someDroneHasDied) HurtMyself(-5.0f);
  littleHurtValue = 0.0f;
  for (int i = 0; i < 5; ++i) {
    SceneObject* d = Drone(i)->get();
    if (!*Attached(i) || d == nullptr) continue;
    if (const Health* h = Health::Of(*d)) littleHurtValue += 1.0f - h->percentageHealth;
  }
  // Each living drone adds its missing share of health. Two at 20 % give 0.8 + 0.8 = 1.6, which
  // passes the threshold and costs 0.8; one alone at 20 % costs nothing.
  if (littleHurtValue > 1.5f) HurtMyself(-0.5f * littleHurtValue);
  const float d = Distance(Flat(transform().position()), Flat(p->transform().position()));
  if (d < 20.0f) {
    // Damage grows as the distance shrinks: with a multiplier of 3, a distance of 10 costs 0.6 and
    // a distance of 2 costs 3. The floor of 0.01 avoids a division by zero.
    nearbyHurtValue = proximityDamageMultiplier * 2.0f / std::max(d, 0.01f);
    HurtMyself(-nearbyHurtValue);
  }
  const Health* own = Health::Of(object());
  const float h = own != nullptr ? own->percentageHealth : 1.0f;
  const float k = 1.0f - h;
  if (auto* sprite = object().Get<SpriteRenderer>()) {
    // At 40 % health k is 0.6, so red gains 0.3, green loses 0.42 and blue loses 0.24 from the
    // starting colour.
    sprite->color = Color{startR + 0.5f * k, startG - 0.7f * k, startB - 0.4f * k, 1.0f};
  }
  // Released once only; a second run would brighten the drones again.
  if (h < 0.3f && !dronesActivated) {
    ActivateDrones();
    dronesActivated = true;
  }
  // The interval also scales the damage, which is applied per pass: a dead drone costs about 100
  // per second within a distance of 30 and about 10 beyond it.
  Schedule("CheckConditions", d < 30.0f ? 0.05f : 0.5f);
}

void BrainDeath::HurtMyself(float damageValue) {
  if (Health* h = Health::Of(object())) h->AdjustHealth(damageValue, &object(), false);
}

void BrainDeath::ActivateDrones() {
  for (int i = 0; i < 5; ++i) {
    SceneObject* d = Drone(i)->get();
    if (d == nullptr) continue;
    d->transform().SetParent(nullptr, true);
    if (auto* fp = d->Get<FlightPatterns>()) {
      fp->shootRange = dronesShootRange;
      fp->OverwriteStartPower(dronesPower);
      fp->backwardsRange = dronesBackwardsRange;
      fp->particleInterval = dronesParticleInterval;
    }
    Tint(*d, colorChange);
  }
}

RK_REGISTER_COMPONENT(BrainDeath, [](TypeBuilder<BrainDeath>& t) {
  t.Field("droneInstance1", &BrainDeath::droneInstance1);
  t.Field("droneInstance2", &BrainDeath::droneInstance2);
  t.Field("droneInstance3", &BrainDeath::droneInstance3);
  t.Field("droneInstance4", &BrainDeath::droneInstance4);
  t.Field("droneInstance5", &BrainDeath::droneInstance5);
  t.Field("proximityDamageMultiplier", &BrainDeath::proximityDamageMultiplier);
  t.Field("someDroneHasDied", &BrainDeath::someDroneHasDied);
  t.Field("littleHurtValue", &BrainDeath::littleHurtValue);
  t.Field("nearbyHurtValue", &BrainDeath::nearbyHurtValue);
  t.Field("dronesShootRange", &BrainDeath::dronesShootRange);
  t.Field("dronesPower", &BrainDeath::dronesPower);
  t.Field("dronesActivated", &BrainDeath::dronesActivated);
  t.Operation("CaptureDroneProperties", &BrainDeath::CaptureDroneProperties);
  t.Operation("FreezeDrones", &BrainDeath::FreezeDrones);
  t.Operation("CheckConditions", &BrainDeath::CheckConditions);
  t.Operation("HurtMyself", &BrainDeath::HurtMyself);
  t.Operation("ActivateDrones", &BrainDeath::ActivateDrones);
});

}  // namespace rk::game
