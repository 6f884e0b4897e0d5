// On colliding particle emitters: every second it scales the emitter's number of collision
// shapes with the quality level (all at 4 and 5, half at 3, 5 % at 2, 0.5 % at 1, none at 0),
// and a gas cloud (colliding or not) plays only while it is on screen. A gas cloud's sound gets a
// random pitch.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class ManageParticleSystem : public Component {
 public:
  bool isGasCloud = false;
  int currentQuality = 5;
  int startMaxCollisions = 0;

  void Start() override;
  void CheckQuality();

  // The collision shapes allowed at a quality level for an emitter that has `full` of them.
  static int CollisionShapesAt(int level, int full);
};

}  // namespace rk::game
