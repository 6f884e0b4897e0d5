#pragma once
// Showcase: pushes its body along the "Horizontal"/"Vertical" axes (keys, gamepad, on-screen
// joystick), turns it towards its motion, keeps it inside a box and runs its thrust flame
// and engine sound while it accelerates. Until the player steers (and again after
// `demoAfter` seconds without input) it flies a slow loop on its own, so the scene moves.
#include "engine/core/Component.h"

namespace rk::app {

class ShowcaseMover : public Component {
 public:
  float force = 30.0f;
  float turnSpeed = 360.0f;  // degrees per second
  Vec2 bounds{18, 9};        // half extents of the area it may roam
  float demoAfter = 6.0f;    // seconds without input before it flies by itself again

  void FixedUpdate() override;
  void Update() override;

 private:
  Vec2 Steering();
  float idle_ = 1e9f;  // starts in demo flight
  bool thrusting_ = false;
};

}  // namespace rk::app
