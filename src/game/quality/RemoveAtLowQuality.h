// On decorative objects: at the two lowest quality levels it removes the object once it is
// far from the rocket (beyond 100 units at level 1, beyond 40 at level 0), checking every
// 5 s after a first, staggered check 15 to 20 s into the level.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class RemoveAtLowQuality : public Component {
 public:
  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;

  void Start() override;
  void CheckQuality();
};

}  // namespace rk::game
