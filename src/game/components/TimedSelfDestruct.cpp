/*
 * Start sets a single timer for DestroyMe, which places the optional explosion and then destroys
 * the object. DestroyMe is also a published operation, so it can be called by name before the time
 * is up.
 */
#include "game/components/TimedSelfDestruct.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace rk::game {

void TimedSelfDestruct::Start() {
  // Changes the field itself, so it then holds the real delay: 4 s becomes something from 2 to 8
  // s.
  if (randomiseTime) timeToDestruction *= game().random().Range(0.5f, 2.0f);
  if (timeToDestruction > 0.0f) Schedule("DestroyMe", timeToDestruction);
}

void TimedSelfDestruct::DestroyMe() {
  if (SceneObject* prefab = optionalExplosionPrefab.get()) {
    Vec3 p = transform().position();
    // Position comes from the object, but depth and rotation come from the prefab, so the
    // explosion keeps its own layering.
    SceneObject* explosion =
        Instantiate(optionalExplosionPrefab, Vec3{p.x, p.y, prefab->transform().position().z},
                    prefab->transform().rotation());
    if (explosion != nullptr) {
      if (auto* emitter = explosion->Get<ParticleSystem>())
        emitter->stopAction = StopAction::Destroy;
    }
  }
  Destroy(&object());
}

RK_REGISTER_COMPONENT(TimedSelfDestruct, [](rk::TypeBuilder<TimedSelfDestruct>& t) {
  t.Field("timeToDestruction", &TimedSelfDestruct::timeToDestruction);
  t.Field("optionalExplosionPrefab", &TimedSelfDestruct::optionalExplosionPrefab);
  t.Field("randomiseTime", &TimedSelfDestruct::randomiseTime);
  t.Operation("DestroyMe", &TimedSelfDestruct::DestroyMe);
});

}  // namespace rk::game
