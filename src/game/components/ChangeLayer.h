// Moves its object to layer `forceThisLayer` `delay` seconds after it starts.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class ChangeLayer : public Component {
 public:
  int forceThisLayer = 0;
  float delay = 0.0f;

  void Start() override;
  void SetLayer();
};

}  // namespace rk::game
