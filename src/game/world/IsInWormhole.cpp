/*
 * Carries an object to the far wormhole by setting its position step by step instead of letting
 * physics move it. StartWormholeTravel works out the step count and particle rate, WormholeTravel
 * fills positionList, and SetProperties changes colour and collider before the first move.
 * ChangePosition then reschedules itself for each step, with stepsTravelled as its index into the
 * list. The last step hands over to ResetProperties for the exit velocity, and DelayedReset makes
 * the collider solid again.
 */
#include "game/world/IsInWormhole.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/Utils.h"
#include "game/player/CameraFollow.h"

namespace rk::game {

// Rounds to the nearest step: 1 s gives 40 and 0.33 s gives 13 (from 13.2). The minimum of 1 keeps
// the later divisions by travelSteps valid for a zero or negative duration.
int IsInWormhole::StepsOf(float duration) {
  return std::max(1, static_cast<int>(std::lround(duration * 40.0f)));
}

bool IsInWormhole::IsPlayer() const {
  return player && player.get() == &object();
}

void IsInWormhole::StartWormholeTravel() {
  SceneObject& self = object();
  if (self.body == nullptr) return;
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  // The trip has whole steps; a duration off the 0.025 s grid is rounded, never run past.
  travelSteps = StepsOf(travelDuration);
  // The tolerance ignores float error in the product; 0.33 s is off by 0.2 steps and is logged.
  if (std::fabs(travelSteps - travelDuration * 40.0f) > 1e-3f) {
    game().log().Once("IsInWormhole.steps." + self.name(),
                      "IsInWormhole: travelDuration " + std::to_string(travelDuration) +
                          " is not a multiple of 0.025 s; the trip takes " +
                          std::to_string(travelSteps) + " steps");
  }
  originalPosition = transform().position();
  const float mass = self.body->Mass();
  // The rate grows with the square root of the mass: mass 4 gives 10 particles, while mass 0.25
  // gives 2.5, rounds to 2 and is raised to 3. A negative mass counts as 0, since its square root
  // would not be a number.
  particleEmissionRate =
      std::max(3, static_cast<int>(std::nearbyint(5.0f * std::sqrt(std::max(mass, 0.0f)))));
  if (SceneObject* cam = FindWithTag("MainCamera")) {
    if (auto* follow = cam->Get<CameraFollow>()) cF = follow;
  }
  if (IsPlayer()) {
    if (CameraFollow* c = cF.get()) c->publicZoomMultiplier = 1.0f;
  }
  stepsTravelled = 0;
  puffsCreated = 0;
  travelling = true;
  // The first step is taken inside this call, so the counters above have to be reset before it.
  WormholeTravel();
}

void IsInWormhole::WormholeTravel() {
  const Vec3 s0 = transform().position();
  SceneObject* far = connectedWormHole.get();
  // Without a far wormhole the start is also the end, so the trip runs its full time on the spot.
  const Vec3 e = far != nullptr ? far->transform().position() : s0;
  // Counting starts at 1 because the object already stands at s0: with 40 steps the first point is
  // 1/40 of the way along and the last is the far wormhole.
  for (int b = 1; b <= travelSteps; ++b) {
    nextPosition = s0 + (e - s0) * (static_cast<float>(b) / static_cast<float>(travelSteps));
    positionList.push_back(nextPosition);
  }
  SetProperties();
  ChangePosition();
}

void IsInWormhole::SetProperties() {
  SceneObject& self = object();
  if (auto* sprite = self.FindInChildren<SpriteRenderer>()) {
    // The colour must be saved before it is overwritten, since ResetProperties puts it back from
    // here.
    originalColour = sprite->color;
    travelColour = Color{originalColour.r, originalColour.g, originalColour.b, 0.5f};
    sprite->color = travelColour;
  }
  // A trigger does not block, so nothing solid on the straight path can stop the object.
  if (auto* collider = self.Get<Collider>()) collider->SetTrigger(true);
  if (IsPlayer()) {
    if (CameraFollow* c = cF.get()) c->SetFastLerp();
  }
}

void IsInWormhole::Puff(int index) {
  if (index < 0 || index >= static_cast<int>(positionList.size())) return;
  SceneObject* p = player.get();
  SceneObject* prefab = travelParticlePrefab.get();
  if (p == nullptr || prefab == nullptr) return;
  if (game().random().Value() >= particleEffectProbability) return;
  const Vec3 at = positionList[index];
  if (Distance(at.xy(), p->transform().position().xy()) > 30.0f) return;
  if (SceneObject* puff = Instantiate(travelParticlePrefab, at, prefab->transform().rotation())) {
    travelParticleInstance = puff->ref();
    ++puffsCreated;
    if (auto* emitter = puff->Get<ParticleSystem>()) emitter->Emit(particleEmissionRate);
  }
}

// Makes one move and schedules the next. When the player is gone nothing more is scheduled, which
// ends the chain of steps.
void IsInWormhole::ChangePosition() {
  SceneObject* p = player.get();
  if (p == nullptr || positionList.empty()) return;  // abandoned
  const int k = stepsTravelled;
  if (k >= static_cast<int>(positionList.size())) return;
  if (IsPlayer()) {
    // Shields take the position the player has before this step; ResetProperties puts them on the
    // final one.
    for (SceneObject* shield : scene().FindAllWithTag("Shield")) {
      shield->transform().SetPosition(p->transform().position());
    }
  }
  transform().SetPosition(positionList[k]);
  // A trip shorter than the look-ahead marks only the points it has.
  if (k == 0) {
    for (int i = 0; i < std::min(stepsAhead, travelSteps); ++i) Puff(i);
  }
  // With 40 steps and a look-ahead of 15, step 0 marks points 0 to 14 and steps 0 to 24 add points
  // 15 to 39, so each point gets one Puff call.
  if (k < travelSteps - stepsAhead) Puff(k + stepsAhead);
  if (k == travelSteps - 1) {
    if (SceneObject* prefab = wormholeExitPrefab.get()) {
      if (SceneObject* exit =
              Instantiate(wormholeExitPrefab, positionList[k], prefab->transform().rotation())) {
        wormholeExitInstance = exit->ref();
        if (auto* emitter = exit->Get<ParticleSystem>()) emitter->Emit(50 * particleEmissionRate);
      }
    }
    Schedule("ResetProperties", 0.1f);
  } else {
    if (game().quality().level() > 3) game().quality().SetLevel(3);
    // Dividing by the rounded count spreads the steps over the real duration: 1 s over 40 steps
    // waits 0.025 s, 0.33 s over 13 waits about 0.0254 s.
    Schedule("ChangePosition", travelDuration / static_cast<float>(travelSteps));
  }
  if (IsPlayer()) {
    if (CameraFollow* c = cF.get()) {
      // Over 40 steps h is 20, so each step changes the zoom by 0.05: up from 1 to 2 in steps 0 to
      // 19, then back down to 1 in steps 20 to 39.
      const float h = static_cast<float>(travelSteps) * 0.5f;
      if (static_cast<float>(k) < h) {
        if (c->publicZoomMultiplier < 2.0f) c->publicZoomMultiplier += 1.0f / h;
      } else if (c->publicZoomMultiplier > 1.0f) {
        c->publicZoomMultiplier -= 1.0f / h;
      }
    }
  }
  stepsTravelled = k + 1;
}

void IsInWormhole::ResetProperties() {
  SceneObject& self = object();
  stepsTravelled = 0;
  travelling = false;
  if (auto* sprite = self.FindInChildren<SpriteRenderer>()) sprite->color = originalColour;
  if (Body* body = self.body) {
    const Vec3 trip = Utils::UnitVector(transform().position() - originalPosition);
    const Vec3 before = Utils::UnitVector(originalVelocity3D);
    // Both parts are unit vectors, so the entry speed does not matter, only its direction. Within
    // the plane, leaving the way it entered gives speed 15, a right angle about 12.4, and an entry
    // against the trip 9, backwards. originalVelocity3D is only read here and has to be set before
    // arrival.
    const Vec3 v = trip * 3.0f + before * 12.0f;
    body->SetVelocity({v.x, v.y});
  }
  if (IsPlayer()) {
    if (CameraFollow* c = cF.get()) {
      c->ResetLerp();
      c->publicZoomMultiplier = 1.0f;
    }
    for (SceneObject* shield : scene().FindAllWithTag("Shield")) {
      shield->transform().SetPosition(transform().position());
    }
  }
  if (self.CompareTag("IgnoreGravity")) self.SetTag("");
  // The collider stays a trigger a little longer, so the object can move off at its exit speed
  // before anything blocks it.
  Schedule("DelayedReset", 0.4f);
}

void IsInWormhole::DelayedReset() {
  if (auto* collider = object().Get<Collider>()) collider->SetTrigger(false);
}

RK_REGISTER_COMPONENT(IsInWormhole, [](rk::TypeBuilder<IsInWormhole>& t) {
  t.Field("stepsAhead", &IsInWormhole::stepsAhead);
  t.Field("particleEffectProbability", &IsInWormhole::particleEffectProbability);
  t.Field("travelSteps", &IsInWormhole::travelSteps);
  t.Field("stepsTravelled", &IsInWormhole::stepsTravelled);
  t.Operation("StartWormholeTravel", &IsInWormhole::StartWormholeTravel);
  t.Operation("WormholeTravel", &IsInWormhole::WormholeTravel);
  t.Operation("SetProperties", &IsInWormhole::SetProperties);
  t.Operation("ChangePosition", &IsInWormhole::ChangePosition);
  t.Operation("ResetProperties", &IsInWormhole::ResetProperties);
  t.Operation("DelayedReset", &IsInWormhole::DelayedReset);
});

}  // namespace rk::game
