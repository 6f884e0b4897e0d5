// Short-lived spawner that drops `collectableCount` collectables around itself, one every
// 0.05 s, then removes itself. Health places it where an object died and sets the count.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class SpawnCollectables : public Component {
 public:
  TemplateRef collectablePrefab;
  int collectableCount = 0;
  float maxRange = 2.0f;
  Ref<SceneObject> player;
  Ref<SceneObject> collectableInstance;

  void Start() override;

 private:
  Routine SpawnItems();
};

}  // namespace rk::game
