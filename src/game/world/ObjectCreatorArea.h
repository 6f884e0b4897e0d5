// Creates one object of `prefabToSpawn` at a random point of its box collider's area, again
// and again every `spawnInterval` seconds, for as long as its object lives. At most `maxAlive`
// of its objects exist at once: while that many are alive a turn creates nothing, so a long
// stay in a level never piles up objects (and frame cost) without end.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace rk {
class BoxCollider;
}

namespace rk::game {

class ObjectCreatorArea : public Component {
 public:
  TemplateRef prefabToSpawn;
  float spawnInterval = 1.0f;
  Ref<BoxCollider> boxCollider2D;
  int maxAlive = 20;

  void Start() override;

 private:
  Routine SpawnObject();

  std::vector<Ref<SceneObject>> created_;  // at most maxAlive entries
};

}  // namespace rk::game
