// Scatters up to nine kinds of template around its own position when it starts, kind after
// kind, two objects per frame when `spawnItemsOneByOne`, optionally after an explosion.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace rk::game {

class SpawnInBulk : public Component {
 public:
  TemplateRef explosionPrefab;
  float prefabDispersionRange = 1.0f;
  bool spawnItemsOneByOne = true;
  float spawnDelayBetweenTypes = 0.0f;
  bool varyDimensions = false;
  TemplateRef prefab1, prefab2, prefab3, prefab4, prefab5, prefab6, prefab7, prefab8, prefab9;
  int quantity1 = 0, quantity2 = 0, quantity3 = 0, quantity4 = 0, quantity5 = 0, quantity6 = 0,
      quantity7 = 0, quantity8 = 0, quantity9 = 0;

  std::vector<TemplateRef> prefabList;
  std::vector<int> quantityList;
  Ref<SceneObject> spawnInstance;
  int itemI = 1;
  Ref<SceneObject> player;

  void Start() override;

 private:
  Routine SpawnItems();
};

}  // namespace rk::game
