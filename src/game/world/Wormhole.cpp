/*
 * Filters the bodies overlapping the trigger and sends each accepted one travelling. OnTriggerStay
 * does the checks, and Take prepares the object, copies this wormhole's settings into its
 * IsInWormhole and starts the trip. Calling Take directly bypasses those checks.
 */
#include "game/world/Wormhole.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "game/level/LevelGoals.h"
#include "game/world/IsInWormhole.h"

namespace rk::game {

namespace {
constexpr int kShieldLayer = 12;
constexpr int kRocketLayer = 14;
}  // namespace

void Wormhole::OnTriggerStay(Collider& other) {
  Body* body = other.attachedBody();
  if (body == nullptr) return;
  SceneObject& o = body->object();
  if (!o.InLoadedScene() || o.CompareTag("IgnoreGravity") || o.layer() == kShieldLayer) return;
  // Travellers are non-solid: an object on its way is not taken again.
  if (auto* first = o.Get<Collider>(); first != nullptr && first->isTrigger) return;
  Take(o);
}

void Wormhole::Take(SceneObject& o) {
  if (o.CompareTag("Player")) {
    if (SceneObject* goalsObject = Find("LevelGoals")) {
      if (auto* goals = goalsObject->Get<LevelGoals>()) {
        // With 10 kills required, 7 done leaves 3 missing and the count jumps to 10; with 6 done
        // it stays at 6.
        if (goals->killsRequired - goals->currentKills <= 3)
          goals->currentKills = goals->killsRequired;
      }
    }
  }
  // Read before the trip starts, so the traveller gets the speed it had on entry; an object
  // without a body counts as still.
  const Vec2 v = o.body != nullptr ? o.body->Velocity() : Vec2{0.0f, 0.0f};
  originalVelocity3D = {v.x, v.y, 0.0f};
  if (o.layer() != kShieldLayer && o.layer() != kRocketLayer) {
    for (Joint* joint : o.GetAll<Joint>()) joint->breakForce = 0.0f;  // chains come loose
  }
  // Only untagged objects get this tag, so the player and other tagged objects keep theirs.
  if (o.tag().empty()) o.SetTag("IgnoreGravity");
  auto* travel = o.Get<IsInWormhole>();
  // An object that has travelled before reuses its component, so its settings are overwritten and
  // its old path cleared before the start.
  if (travel == nullptr) travel = &o.AddComponent<IsInWormhole>();
  travel->travelDuration = travelDuration;
  travel->originalVelocity3D = originalVelocity3D;
  travel->connectedWormHole = connectedWormHole;
  travel->travelParticlePrefab = travelParticlePrefab;
  travel->wormholeExitPrefab = wormholeExitPrefab;
  travel->positionList.clear();
  travel->StartWormholeTravel();
}

RK_REGISTER_COMPONENT(Wormhole, [](rk::TypeBuilder<Wormhole>& t) {
  t.Field("connectedWormHole", &Wormhole::connectedWormHole);
  t.Field("travelParticlePrefab", &Wormhole::travelParticlePrefab);
  t.Field("wormholeExitPrefab", &Wormhole::wormholeExitPrefab);
  t.Field("travelDuration", &Wormhole::travelDuration);
});

}  // namespace rk::game
