/*
 * Copies nine numbered template and quantity fields into two lists, then walks them in a routine
 * that creates the objects around the spawner. Start must build the lists before it launches
 * SpawnItems, which pairs them by index. The routine can pause both inside a kind and between
 * kinds, so the loop position lives in the routine and the per-frame count in itemI.
 */
#include "game/world/SpawnInBulk.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void SpawnInBulk::Start() {
  // Both lists keep the slot order, empty slots included, so prefab4 always pairs with quantity4.
  prefabList = {prefab1, prefab2, prefab3, prefab4, prefab5, prefab6, prefab7, prefab8, prefab9};
  quantityList = {quantity1, quantity2, quantity3, quantity4, quantity5,
                  quantity6, quantity7, quantity8, quantity9};
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  StartRoutine(SpawnItems());
}

Routine SpawnInBulk::SpawnItems() {
  // Without a player nothing is created, not even the explosion.
  if (!player) co_return;
  if (SceneObject* prefab = explosionPrefab.get()) {
    Instantiate(explosionPrefab, transform().position(), prefab->transform().rotation());
  }
  Random& random = game().random();
  for (size_t kind = 0; kind < prefabList.size(); ++kind) {
    // Skipping here also skips the delay below, so unused slots do not slow the sequence.
    if (!prefabList[kind] || quantityList[kind] <= 0) continue;
    for (int n = 0; n < quantityList[kind]; ++n) {
      // Looked up again for each object because the routine may have been suspended since the last
      // one; a template gone by then ends this kind only.
      SceneObject* prefab = prefabList[kind].get();
      if (prefab == nullptr) break;
      Vec3 offset = random.InsideUnitSphere() *
                    random.Range(0.5f * prefabDispersionRange, 1.5f * prefabDispersionRange);
      SceneObject* made = Instantiate(prefabList[kind], transform().position() + offset,
                                      prefab->transform().rotation());
      if (made != nullptr) {
        spawnInstance = made->ref();
        made->SetLayer(object().layer());
        if (varyDimensions) {
          Vec3 s = made->transform().localScale();
          made->transform().SetLocalScale(
              Vec3{s.x * random.Range(0.5f, 1.0f), s.y * random.Range(0.5f, 1.0f), 0.0f});
        }
      }
      // Counts attempts, failed ones too, and carries over from one kind to the next.
      ++itemI;
      // Starting from 1, two objects bring the counter to 3; the routine then yields a frame and
      // restarts at 1, giving two per frame.
      if (spawnItemsOneByOne && itemI >= 3) {
        co_await NextFrame();
        itemI = 1;
      }
    }
    co_await Wait(spawnDelayBetweenTypes);
  }
}

RK_REGISTER_COMPONENT(SpawnInBulk, [](rk::TypeBuilder<SpawnInBulk>& t) {
  t.Field("explosionPrefab", &SpawnInBulk::explosionPrefab);
  t.Field("prefabDispersionRange", &SpawnInBulk::prefabDispersionRange);
  t.Field("spawnItemsOneByOne", &SpawnInBulk::spawnItemsOneByOne);
  t.Field("spawnDelayBetweenTypes", &SpawnInBulk::spawnDelayBetweenTypes);
  t.Field("varyDimensions", &SpawnInBulk::varyDimensions);
  t.Field("prefab1", &SpawnInBulk::prefab1);
  t.Field("prefab2", &SpawnInBulk::prefab2);
  t.Field("prefab3", &SpawnInBulk::prefab3);
  t.Field("prefab4", &SpawnInBulk::prefab4);
  t.Field("prefab5", &SpawnInBulk::prefab5);
  t.Field("prefab6", &SpawnInBulk::prefab6);
  t.Field("prefab7", &SpawnInBulk::prefab7);
  t.Field("prefab8", &SpawnInBulk::prefab8);
  t.Field("prefab9", &SpawnInBulk::prefab9);
  t.Field("quantity1", &SpawnInBulk::quantity1);
  t.Field("quantity2", &SpawnInBulk::quantity2);
  t.Field("quantity3", &SpawnInBulk::quantity3);
  t.Field("quantity4", &SpawnInBulk::quantity4);
  t.Field("quantity5", &SpawnInBulk::quantity5);
  t.Field("quantity6", &SpawnInBulk::quantity6);
  t.Field("quantity7", &SpawnInBulk::quantity7);
  t.Field("quantity8", &SpawnInBulk::quantity8);
  t.Field("quantity9", &SpawnInBulk::quantity9);
});

}  // namespace rk::game
