// Watches one object; once it is gone, moves a wormhole that stands elsewhere in the scene
// (and optionally a second object) to where it was last seen, and optionally drops rocks.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class WormholeOnDeath : public Component {
 public:
  Ref<SceneObject> objectToMonitor;
  Ref<SceneObject> wormholeInstance;
  float delay = 0.0f;
  Ref<SceneObject> optionalWormhole2;
  Vec3 optionalWormhole2NewPosition{0.0f, 0.0f, 0.0f};
  TemplateRef optionalRocksToSpawn;
  Ref<SceneObject> optionalRocksSpawnLocation;
  Vec3 optionalRocksSpawnOffsetXY{0.0f, 0.0f, 0.0f};

  Vec3 spawnXY{0.0f, 0.0f, 0.0f};
  Ref<SceneObject> rocksInstance;

  void Start() override;
  // Re-checks every 0.3 s while the monitored object exists, remembering where it is.
  void CheckDeathThenSpawn();
  void SpawnWormhole();
  void SpawnRocks();
};

}  // namespace rk::game
