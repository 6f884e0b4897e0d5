// Sets a rock or a piece of debris drifting when it starts: a random spin, a drift force in a
// random (or fixed) direction and a random size, and optionally a random starting health;
// afterwards it tops the spin up at an interval so the object keeps turning.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class DriftingObjects : public Component {
 public:
  float torqueSpeed = 1.0f;
  float moveSpeed = 1.0f;
  bool randomiseDimensions = true;
  bool randomiseTorqueSpeed = true;
  bool randomiseMoveSpeed = true;
  bool randomHealth = false;
  float moveSpeedX = 999.0f, moveSpeedY = 999.0f;  // the drift when it is not randomised
  float torqueInterval = 0.0f;                     // 0 or less: no spin after the first
  float maxAngularVelocity = 0.0f;                 // 0 means 100 degrees per second

  float torqueFloat = 0.0f;
  Vec2 moveVector{0.0f, 0.0f};
  Ref<SceneObject> player;

  void Start() override;
  void ApplyTorque();
};

}  // namespace rk::game
