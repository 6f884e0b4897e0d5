// A freed captive that has no fighting behaviour of its own leaves the level: once its
// FreeCapturedCreature lets it go, it swims off away from the rocket, fades and is removed.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class FreedCreatureLeaves : public Component {
 public:
  float swimForce = 6.0f;     // forward force while leaving
  float leaveSeconds = 4.0f;  // from release to removal; the last half fades out

  bool leaving = false;
  float leftAt = 0.0f;
  Vec2 leaveDirection{0.0f, 1.0f};

  void Start() override;
  void FixedUpdate() override;
  void CheckReleased();
  void FadeStep();

 private:
  float Now() const;
};

}  // namespace rk::game
