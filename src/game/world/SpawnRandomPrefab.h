// Creates, when it starts, one template chosen uniformly among its non-empty slots.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace rk::game {

class SpawnRandomPrefab : public Component {
 public:
  TemplateRef prefab1, prefab2, prefab3, prefab4, prefab5, prefab6, prefab7, prefab8, prefab9;

  std::vector<TemplateRef> fullList;
  std::vector<TemplateRef> prefabList;
  int randomInt = 0;
  Ref<SceneObject> randomInstance;

  void Start() override;
};

}  // namespace rk::game
