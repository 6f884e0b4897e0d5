// When its object starts, switches off for the rest of the run the collisions between the
// object's layer and each of `otherLayer1` ... `otherLayer5` that is not -1 (a global physics
// setting: it holds for every object on those layers).
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class IgnoreLayerCollisions : public Component {
 public:
  int otherLayer1 = -1, otherLayer2 = -1, otherLayer3 = -1, otherLayer4 = -1, otherLayer5 = -1;
  int myLayer = 0;

  void Start() override;
};

}  // namespace rk::game
