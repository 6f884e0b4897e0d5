// Releases a particle effect at its position once the object it watches is gone (a fire
// core's hellwind burst).
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class ReleaseHellwind : public Component {
 public:
  Ref<SceneObject> objectToCheck;
  TemplateRef particlePrefab;

  void Start() override;
  void CheckObject();
};

}  // namespace rk::game
