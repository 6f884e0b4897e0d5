// Stops a parallax layer once a given object is gone: checks every second whether
// `freezeWhenInstanceDead` still exists and then sets the layer's factor to 0 (the layer
// stays where it is at that moment).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::game {

class FreezeBackground : public Component {
 public:
  Ref<SceneObject> freezeWhenInstanceDead;
  Ref<SceneObject> backgroundInstance;  // carries the Background to freeze

  void Start() override;
  void FreezeTheBackground();
};

}  // namespace rk::game
