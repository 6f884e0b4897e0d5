// Per-template description of a bullet: the gun reads its fire interval and launch speed;
// on the bullet itself it retires the bullet (deactivates it for its gun's ring) when it
// becomes slower than `minimumSpeed` or faster than 50 units per second.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class Bullet : public Component {
 public:
  float creationRate = 0.16f;  // seconds between two shots of this bullet
  float shootSpeed = 0.27f;    // the bullet leaves 50 x this faster than the rocket
  float minimumSpeed = 0.0f;   // above 0: slower bullets (and any above 50) are retired

  void OnEnable() override;
  void CheckVelocity();

  static constexpr float kMaximumSpeed = 50.0f;
  static constexpr float kCheckInterval = 0.1f;
};

}  // namespace rk::game
