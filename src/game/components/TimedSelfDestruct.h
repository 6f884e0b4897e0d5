// Destroys its object `timeToDestruction` seconds after it starts (never when that is 0 or
// less), optionally leaving an explosion where it was.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class TimedSelfDestruct : public Component {
 public:
  float timeToDestruction = 0.0f;
  TemplateRef optionalExplosionPrefab;
  bool randomiseTime = false;  // multiply the time by a uniform factor in [0.5, 2] at start

  void Start() override;
  void DestroyMe();
};

}  // namespace rk::game
