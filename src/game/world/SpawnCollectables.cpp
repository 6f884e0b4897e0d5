/*
 * Drops collectables one at a time from a routine that Start launches after looking up the player,
 * then destroys the spawner's object.
 */
#include "game/world/SpawnCollectables.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void SpawnCollectables::Start() {
  maxRange = 2.0f;
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  StartRoutine(SpawnItems());
}

Routine SpawnCollectables::SpawnItems() {
  if (!player) co_return;  // the spawner stays: nobody is left to collect
  for (int i = 0; i < collectableCount; ++i) {
    if (SceneObject* prefab = collectablePrefab.get()) {
      Random& random = game().random();
      // The offset covers a square, not a circle: with a range of 2, x and y each vary from -2 to
      // 2.
      Vec3 offset{random.Range(-maxRange, maxRange), random.Range(-maxRange, maxRange), 0.0f};
      SceneObject* drop = Instantiate(collectablePrefab, transform().position() + offset,
                                      prefab->transform().rotation());
      if (drop != nullptr) collectableInstance = drop->ref();
    }
    // The wait also follows the last drop, so a count of 4 keeps the spawner alive for about 0.2
    // s.
    co_await Wait(0.05f);
  }
  Destroy(&object());
}

RK_REGISTER_COMPONENT(SpawnCollectables, [](rk::TypeBuilder<SpawnCollectables>& t) {
  t.Field("collectablePrefab", &SpawnCollectables::collectablePrefab);
  t.Field("collectableCount", &SpawnCollectables::collectableCount);
  t.Field("maxRange", &SpawnCollectables::maxRange);
});

}  // namespace rk::game
