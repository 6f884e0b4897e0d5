// Kills its own object (through its Health, a step per second) once the creature it watches
// is gone.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class ExplodeBrainball : public Component {
 public:
  Ref<SceneObject> creatureToCheck;

  void Start() override;
  void CheckCreature();
};

}  // namespace rk::game
