// On effect templates: sets the global time scale to `timescale` `delay` seconds after the
// object starts.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class SlowDownTime : public Component {
 public:
  float timescale = 0.2f;
  float delay = 0.0f;

  void Start() override;
  void SlowDownTheTime();
};

}  // namespace rk::game
