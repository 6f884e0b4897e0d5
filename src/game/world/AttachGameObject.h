// Keeps a companion object (created from `prefabToAttach` at start) one unit below its owner,
// turning with it; the companion goes when the owner goes.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class AttachGameObject : public Component {
 public:
  TemplateRef prefabToAttach;
  Ref<SceneObject> spawnInstance;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Vec3 Spot() const;
};

}  // namespace rk::game
