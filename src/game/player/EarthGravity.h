// The launch level's pull: below `yZeroGravity` the body is pulled down, harder the deeper
// it is; above it there is no pull.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rk::game {

class EarthGravity : public Component {
 public:
  float yZeroGravity = 0.0f;
  float forceMultiplier = 1.0f;
  float power = 0.0f;
  Vec2 powerVector;

  void Start() override;
  void FixedUpdate() override;
  void CalculatePowerVector();
};

}  // namespace rk::game
