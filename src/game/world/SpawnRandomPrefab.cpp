/*
 * Gathers the filled slots into a list, draws one index and creates that template at the spawner's
 * position, all within Start. The list, the index and the created object stay in fields
 * afterwards, and the spawner itself is not removed.
 */
#include "game/world/SpawnRandomPrefab.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void SpawnRandomPrefab::Start() {
  fullList = {prefab1, prefab2, prefab3, prefab4, prefab5, prefab6, prefab7, prefab8, prefab9};
  prefabList.clear();
  for (const TemplateRef& t : fullList) {
    // Dropping empty slots before the draw keeps the odds equal: with only slots 1, 4 and 9
    // filled, the index runs from 0 to 2 and each has one chance in three.
    if (t) prefabList.push_back(t);
  }
  // Nothing to choose from: the spawner stays empty.
  if (prefabList.empty()) return;
  // Every non-empty slot is a candidate, the last one included.
  randomInt = game().random().Range(0, static_cast<int>(prefabList.size()));
  const TemplateRef& chosen = prefabList[randomInt];
  SceneObject* made =
      Instantiate(chosen, transform().position(), chosen.get()->transform().rotation());
  if (made != nullptr) randomInstance = made->ref();
}

RK_REGISTER_COMPONENT(SpawnRandomPrefab, [](rk::TypeBuilder<SpawnRandomPrefab>& t) {
  t.Field("prefab1", &SpawnRandomPrefab::prefab1);
  t.Field("prefab2", &SpawnRandomPrefab::prefab2);
  t.Field("prefab3", &SpawnRandomPrefab::prefab3);
  t.Field("prefab4", &SpawnRandomPrefab::prefab4);
  t.Field("prefab5", &SpawnRandomPrefab::prefab5);
  t.Field("prefab6", &SpawnRandomPrefab::prefab6);
  t.Field("prefab7", &SpawnRandomPrefab::prefab7);
  t.Field("prefab8", &SpawnRandomPrefab::prefab8);
  t.Field("prefab9", &SpawnRandomPrefab::prefab9);
});

}  // namespace rk::game
