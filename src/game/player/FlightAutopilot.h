// Flies the rocket unattended (headless runs and demos with --autopilot): it deflects the
// stick, as a player would, towards the nearest practice target or hostile craft, else the
// level's end circle, slowing down as it closes in. Off unless `autopilot` or the run's play
// options ask for it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rk::game {

class FlightAutopilot : public Component {
 public:
  bool autopilot = false;
  float cruiseSpeed = 10.0f;  // units per second far from the goal

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool Goal(Vec2* goal) const;
  void Feed(Vec2 stick);
};

}  // namespace rk::game
