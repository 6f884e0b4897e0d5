/*
 * Start measures the line once and derives the number of emitters and the batch size. DrawFence
 * then reschedules itself batch by batch: the first round creates the emitters, and later rounds
 * move and replay them. i_current carries the position in the line from one pass to the next, and
 * fenceInitialised tells the first round from the rest. Once the connected object is gone,
 * DrawFence dissolves the fence and stops rescheduling.
 */
#include "game/world/ParticleFence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/components/DestroyIfHostIsDead.h"

namespace rk::game {

void ParticleFence::Start() {
  SceneObject* far = connectedGameObject.get();
  if (far == nullptr) return;
  // The spacing is a divisor below, so the lower limit also rules out a division by zero.
  if (particleSpacing < 0.5f) {
    particleSpacing = 0.5f;
    game().log().Line("Particle Fence: particleSpacing cannot be smaller than 0.5!");
  }
  if (spawnInterval < 0.5f) {
    spawnInterval = 0.5f;
    game().log().Line("Particle Fence: spawnInterval cannot be smaller than 0.5!");
  }
  distanceToCGO = Distance(transform().position().xy(), far->transform().position().xy());
  particleInstances = static_cast<int>(std::floor(distanceToCGO / particleSpacing));
  // A length of 25 at spacing 1 gives 25 emitters, 10 splits and 2 per batch; a length of 7.5
  // gives 7, 2 and 3. A single emitter gives 0 per batch, and DrawFence then never draws.
  i_splits = particleInstances < 10 ? 2 : 10;
  i_perSet = particleInstances / i_splits;
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  if (SceneObject* prefab = particlePrefab.get()) {
    for (ParticleSystem* emitter : prefab->FindAllInChildren<ParticleSystem>(true)) {
      // This is set on the template before any emitter is made from it. A finished emitter is then
      // only disabled and can be switched on again in a later round.
      emitter->stopAction = StopAction::Disable;
    }
  }
  DrawFence();
}

// Points run from 1 to particleInstances, so the last lies on the connected object and none on the
// fence's own position. DrawFence calls this only with i_perSet above 0, which keeps the divisor
// from being 0.
Vec3 ParticleFence::Point(int i) const {
  const Vec3 own = transform().position();
  const SceneObject* far = connectedGameObject.get();
  const Vec3 end = far != nullptr ? far->transform().position() : own;
  return own + (end - own) * (static_cast<float>(i) / static_cast<float>(particleInstances));
}

void ParticleFence::DrawFence() {
  if (!connectedGameObject) {
    for (const auto& ref : particleInstanceList) {
      if (SceneObject* o = ref.get()) {
        for (ParticleSystem* emitter : o->FindAllInChildren<ParticleSystem>(true)) {
          emitter->stopAction = StopAction::Destroy;
        }
        if (!o->ActiveSelf()) Destroy(o);  // finished already: nothing left to wait for
      }
    }
    dissolved = true;
    return;
  }
  SceneObject* p = player.get();
  if (p == nullptr) return;
  // The distance is measured at every pass, so a fence far from the rocket costs nothing.
  distanceToPlayer = Distance(transform().position().xy(), p->transform().position().xy());
  // i_current is left as it is, so drawing later resumes with the batch that was due.
  if (distanceToPlayer >= kDrawDistance || game().quality().level() == 0 || i_perSet <= 0) {
    Schedule("DrawFence", 0.5f);
    return;
  }
  // The cap shortens the last batch: with 25 emitters in twos, the 13th batch starts at 25 and
  // would otherwise run to 26.
  i_currentMax = std::min(i_current + i_perSet - 1, particleInstances);
  for (int i = i_current; i <= i_currentMax; ++i) {
    const Vec3 at = Point(i);
    if (!fenceInitialised) {
      SceneObject* prefab = particlePrefab.get();
      SceneObject* emitter = prefab != nullptr
                                 ? Instantiate(particlePrefab, at, prefab->transform().rotation())
                                 : nullptr;
      if (emitter == nullptr) continue;
      auto* link = emitter->Get<DestroyIfHostIsDead>();
      // A link already on the prefab is reused rather than doubled.
      if (link == nullptr) link = &emitter->AddComponent<DestroyIfHostIsDead>();
      link->myHost = object().ref();
      particleInstance = emitter->ref();
      particleInstanceList.push_back(emitter->ref());
    } else if (i - 1 < static_cast<int>(particleInstanceList.size())) {
      // Points count from 1 and the list from 0, hence the i - 1.
      if (SceneObject* emitter = particleInstanceList[i - 1].get()) {
        emitter->SetActive(true);
        // The point is worked out afresh at each replay, so the line follows when either end
        // moves.
        emitter->transform().SetPosition(at);
        if (auto* ps = emitter->Get<ParticleSystem>()) ps->PlayAll();
      }
    }
  }
  i_current = i_currentMax + 1;
  if (i_currentMax >= particleInstances) {
    i_current = 1;
    if (!fenceInitialised) {
      fenceInitialised = true;
      game().log().Line("initialised");
    }
  }
  // An interval of 1 s with 10 splits leaves 0.1 s between batches. Emitters left over by the
  // integer division need extra batches, so 25 emitters take 13 batches, or 1.3 s a round.
  Schedule("DrawFence", spawnInterval / static_cast<float>(i_splits));
}

RK_REGISTER_COMPONENT(ParticleFence, [](rk::TypeBuilder<ParticleFence>& t) {
  t.Field("connectedGameObject", &ParticleFence::connectedGameObject);
  t.Field("particlePrefab", &ParticleFence::particlePrefab);
  t.Field("particleSpacing", &ParticleFence::particleSpacing);
  t.Field("spawnInterval", &ParticleFence::spawnInterval);
  t.Field("particleInstances", &ParticleFence::particleInstances);
  t.Field("i_splits", &ParticleFence::i_splits);
  t.Field("i_perSet", &ParticleFence::i_perSet);
  t.Field("fenceInitialised", &ParticleFence::fenceInitialised);
  t.Operation("DrawFence", &ParticleFence::DrawFence);
});

}  // namespace rk::game
