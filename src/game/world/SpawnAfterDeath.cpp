/*
 * Turns two parallel lists, templates and counts, into scattered pieces within one call, then
 * destroys its own object. Start runs SpawnItems directly, so whoever creates the component must
 * fill its fields before Start is called.
 */
#include "game/world/SpawnAfterDeath.h"

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void SpawnAfterDeath::Start() {
  SpawnItems();
}

void SpawnAfterDeath::SpawnItems() {
  Random& random = game().random();
  // A negative spawnLayer means the spawner's own layer; anything above 31 is capped, so 40
  // becomes 31.
  int layer = spawnLayer < 0 ? object().layer() : std::min(spawnLayer, 31);
  // The shorter list decides: three templates with two quantities spawn only the first two kinds.
  size_t kinds = std::min(prefabList.size(), quantityList.size());
  for (size_t i = 0; i < kinds; ++i) {
    SceneObject* prefab = prefabList[i].get();
    if (prefab == nullptr || quantityList[i] <= 0) continue;
    for (int n = 0; n < quantityList[i]; ++n) {
      // Each piece draws its own direction and its own factor, between one and two times the
      // range: 1 to 2 by default.
      Vec3 offset = random.InsideUnitSphere() *
                    random.Range(debrisDispersionRange, 2.0f * debrisDispersionRange);
      SceneObject* piece =
          Instantiate(prefabList[i], debrisSpawnPosition + offset, prefab->transform().rotation());
      if (piece == nullptr) continue;
      debrisInstance = piece->ref();
      piece->SetLayer(layer);
      if (varyDebrisDimensions) {
        Vec3 s = piece->transform().localScale();
        piece->transform().SetLocalScale(
            Vec3{s.x * random.Range(0.7f, 1.2f), s.y * random.Range(0.7f, 1.2f), 0.0f});
      }
    }
  }
  Destroy(&object());
}

RK_REGISTER_COMPONENT(SpawnAfterDeath, [](rk::TypeBuilder<SpawnAfterDeath>& t) {
  t.Field("prefabList", &SpawnAfterDeath::prefabList);
  t.Field("quantityList", &SpawnAfterDeath::quantityList);
  t.Field("debrisSpawnPosition", &SpawnAfterDeath::debrisSpawnPosition);
  t.Field("debrisDispersionRange", &SpawnAfterDeath::debrisDispersionRange);
  t.Field("varyDebrisDimensions", &SpawnAfterDeath::varyDebrisDimensions);
  t.Field("spawnLayer", &SpawnAfterDeath::spawnLayer);
  t.Operation("SpawnItems", &SpawnAfterDeath::SpawnItems);
  t.Operation("DestroyMyself", &SpawnAfterDeath::DestroyMyself);
});

}  // namespace rk::game
