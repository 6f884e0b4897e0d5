// Moves a stand-in rocket for levels whose real rocket is not placed yet: it follows the
// "Horizontal"/"Vertical" axes (keys, joystick) at `speed`; with the run's autopilot it
// flies to the nearest practice target and then to the end-of-level circle.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class PlaceholderPilot : public rk::Component {
 public:
  float speed = 8.0f;
  bool autopilot = false;  // also switched on by the run's --autopilot

  void Start() override;
  void Update() override;

 private:
  bool HeadingFor(Vec2* target) const;
};

}  // namespace rk::game
