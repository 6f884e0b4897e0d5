/*
 * Start prepares the prefab and schedules the first SpawnSmoke, which then keeps rescheduling
 * itself. The chain never starts without a prefab and ends for good once the rocket's reference is
 * empty.
 */
#include "game/components/SmokeTrail.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"

namespace rk::game {

void SmokeTrail::Start() {
  SceneObject* prefab = smokePrefab.get();
  if (prefab == nullptr) return;
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  // Every puff removes itself once its particles are gone.
  if (auto* emitter = prefab->Get<ParticleSystem>()) emitter->stopAction = StopAction::Destroy;
  // Two nested draws favour early first puffs: with an interval of 1 s the delay averages about
  // 0.25 s, not 0.5 s.
  const float s = game().random().Range(0.0f, spawnInterval);
  Schedule("SpawnSmoke", game().random().Range(0.0f, s));
}

void SmokeTrail::SpawnSmoke() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  const Vec3 at = transform().position();
  const Vec3 to = p->transform().position();
  distanceToPlayer = Length(Vec2{to.x - at.x, to.y - at.y});
  // Failing this test skips one puff only. The Schedule call below still runs, so the trail
  // resumes when the rocket comes near again.
  if (object().ActiveInHierarchy() && distanceToPlayer < kReach && game().quality().level() > 2) {
    SceneObject* smoke = Instantiate(smokePrefab, at, transform().rotation());
    if (smoke != nullptr) {
      smokeInstance = smoke->ref();
      Body* mine = object().body;
      Body* its = smoke->body;
      // Set once at creation; later changes in the object's speed do not reach puffs already made.
      if (mine != nullptr && its != nullptr) its->SetVelocity(mine->Velocity() * 0.5f);
    }
  }
  Schedule("SpawnSmoke", spawnInterval);
}

RK_REGISTER_COMPONENT(SmokeTrail, [](rk::TypeBuilder<SmokeTrail>& t) {
  t.Field("smokePrefab", &SmokeTrail::smokePrefab);
  t.Field("spawnInterval", &SmokeTrail::spawnInterval);
  t.Operation("SpawnSmoke", &SmokeTrail::SpawnSmoke);
});

}  // namespace rk::game
