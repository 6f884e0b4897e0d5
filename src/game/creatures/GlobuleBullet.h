// A homing globule bubble: a short launch surge (4, 2, 1 and 0.5 times its homing force for
// 0.05 s each), then a steady pull towards its target while slower than maxVelocity, and a
// tumble. It flies on ballistically once its target or the rocket is gone. What it strikes
// is hurt by damagePoints through Health.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class GlobuleBullet : public Component {
 public:
  float damagePoints = -3.0f;
  float speed = 1.0f;
  float maxVelocity = 8.0f;
  Ref<SceneObject> bulletTarget;

  Ref<SceneObject> player;
  float torque = 0.0f;
  float startSpeed = 0.0f;
  int startAccelerationI = 4;

  void Start() override;
  void Update() override;
  void OnContactBegin(const Contact& contact) override;
  void StartAcceleration();
};

}  // namespace rk::game
