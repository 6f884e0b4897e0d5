// Diagnostic: logs the contact damage of every collision with a body in two readings.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class TakeCollisionDamage : public Component {
 public:
  void OnContactBegin(const Contact& contact) override;
};

}  // namespace rk::game
