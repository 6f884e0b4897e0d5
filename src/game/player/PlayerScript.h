// A development aid: health that drops by 5 each time the space key goes down.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class PlayerScript : public Component {
 public:
  float maxHealth = 100.0f;
  float currentHealth = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace rk::game
