// Sandbox: turns its object every frame and counts its fixed steps and destructions.
#pragma once

#include "engine/core/Component.h"

namespace rk::app {

class SandboxSpinner : public Component {
 public:
  float degreesPerSecond = 90.0f;

  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
};

}  // namespace rk::app
