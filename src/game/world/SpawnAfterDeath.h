// Short-lived spawner that scatters the debris of a dead object around where it died, all
// in one frame, then removes itself. Health fills its fields right after creating it.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace rk::game {

class SpawnAfterDeath : public Component {
 public:
  std::vector<TemplateRef> prefabList;
  std::vector<int> quantityList;
  Vec3 debrisSpawnPosition{0.0f, 0.0f, 0.0f};
  float debrisDispersionRange = 1.0f;
  bool varyDebrisDimensions = true;
  int spawnLayer = -1;  // -1: the spawner's own layer
  Ref<SceneObject> debrisInstance;

  void Start() override;
  void SpawnItems();
  void DestroyMyself() {}
};

}  // namespace rk::game
