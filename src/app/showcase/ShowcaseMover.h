#pragma once
// Showcase: pushes its body along the "Horizontal"/"Vertical" axes (keys, gamepad, on-screen
// joystick), turns it towards its motion, keeps it inside a box and runs its thrust flame
// and engine sound while it accelerates.
#include "engine/core/Component.h"

namespace rk::app {

class ShowcaseMover : public Component {
 public:
  float force = 30.0f;
  float turnSpeed = 360.0f;  // degrees per second
  Vec2 bounds{18, 9};        // half extents of the area it may roam

  void FixedUpdate() override;
  void Update() override;
};

}  // namespace rk::app
