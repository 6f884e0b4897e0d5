// Sets a debris piece tumbling and drifting when it starts: a random torque and force
// proportional to its mass.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class DebrisDrift : public Component {
 public:
  void Start() override;
};

}  // namespace rk::game
