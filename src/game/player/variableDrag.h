// The launch level's thinning air: the body's linear drag grows with height, from 0 at
// height 0 to 0.6 at height 1000 and above.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class variableDrag : public Component {  // NOLINT(readability-identifier-naming): data name
 public:
  void Update() override;
};

}  // namespace rk::game
