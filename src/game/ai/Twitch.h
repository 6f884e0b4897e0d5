// Random jerks of torque on a physics body that fade every physics step (snake segments use
// it). Once its provided head is gone it twitches ten times harder and ten times as often.
// A counter-clockwise spin above 50 degrees per second clears the current jerk.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class Twitch : public Component {
 public:
  float twitchInterval = 1.0f;
  float twitchMultiplier = 1.0f;
  float twitchDissipation = 0.9f;
  Ref<SceneObject> headObject;
  bool headObjectProvided = false;

  float startTwitchInterval = 0.0f;
  float startTwitchMultiplier = 0.0f;
  float torqueForce = 0.0f;

  void Start() override;
  void FixedUpdate() override;
  void NewTwitch();
  void LimitRotationSpeed();
};

}  // namespace rk::game
