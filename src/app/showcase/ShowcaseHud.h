#pragma once
// Showcase: writes live figures into its Text (joystick deflection, master volume, spark
// hits, frames per second) and flashes objects that sparks hit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::app {

class ShowcaseHud : public Component {
 public:
  Ref<SceneObject> joystick;
  int hits = 0;

  void Update() override;
  void CountHit() { ++hits; }

 private:
  float fps_ = 60.0f;
};

}  // namespace rk::app
