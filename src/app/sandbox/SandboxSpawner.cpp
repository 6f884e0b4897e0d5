/*
 * A repeating timer set up in Start calls Spawn, which places a clone around this object, counts
 * it and books its destruction. About lifetime / interval clones exist at once: 2.0 / 0.5 = 4 with
 * the defaults.
 */
#include "SandboxSpawner.h"

#include "../RunCounters.h"
#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace rk::app {

void SandboxSpawner::Start() {
  ScheduleRepeating("Spawn", interval, interval);
}

void SandboxSpawner::Spawn() {
  Vec2 p = transform().position().xy() + game().random().InsideUnitCircle() * radius;
  SceneObject* clone = Instantiate(prefab, Vec3(p, 0), game().random().Angle());
  // Without a clone there is nothing to count or destroy.
  if (!clone) return;
  RunCounters::Of(game()).Add("spawned");
  Destroy(clone, lifetime);
}

}  // namespace rk::app

RK_REGISTER_COMPONENT(rk::app::SandboxSpawner, [](rk::TypeBuilder<rk::app::SandboxSpawner>& t) {
  t.Field("prefab", &rk::app::SandboxSpawner::prefab);
  t.Field("interval", &rk::app::SandboxSpawner::interval);
  t.Field("lifetime", &rk::app::SandboxSpawner::lifetime);
  t.Field("radius", &rk::app::SandboxSpawner::radius);
  t.Operation("Spawn", &rk::app::SandboxSpawner::Spawn);
});
