// Creates one object of `prefabToSpawn` at a random point of its box collider's area, again
// and again every `spawnInterval` seconds, for as long as its object lives.
#pragma once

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

  void Start() override;

 private:
  Routine SpawnObject();
};

}  // namespace rk::game
