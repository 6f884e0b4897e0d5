// Host link: removes its object once the host object is gone. Health bars, pooled effect
// instances and pooled projectiles carry it so they never outlive the object they serve.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class DestroyIfHostIsDead : public Component {
 public:
  Ref<SceneObject> myHost;

  void Start() override;
  // Checks every second while the host exists; once it is gone the object is destroyed at
  // once, or, when its particle emitter is still busy, when that emitter stops.
  void CheckHost();
};

}  // namespace rk::game
