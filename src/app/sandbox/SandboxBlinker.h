// Sandbox: switches a target object on and off with a self re-arming timer, and runs a
// routine that counts seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::app {

class SandboxBlinker : public Component {
 public:
  Ref<SceneObject> target;
  float period = 0.25f;

  void Start() override;
  void Blink();

 private:
  Routine CountSeconds();
};

}  // namespace rk::app
