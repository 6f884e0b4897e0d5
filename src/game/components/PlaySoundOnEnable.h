// Plays its object's sound source each time the object is enabled with the rocket within 40
// units (2D), as pooled effects are re-activated; the very first activation, before the
// object has started and found the rocket, stays silent.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class PlaySoundOnEnable : public Component {
 public:
  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;

  void Start() override;
  void OnEnable() override;
};

}  // namespace rk::game
