// On a flash effect (the white burst of an explosion and the like): with reduced flashing on,
// the effect's particles start at half their alpha. Applied once, when the object is made.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class FlashDimmer : public rk::Component {
 public:
  float reducedAlpha = 0.5f;  // share of the alpha kept with reduced flashing

  void OnCreate() override;
};

}  // namespace rk::game
