// Grows for `growDuration`, shrinks for `schrinkDuration`, and is destroyed once
// `destroyAfterSeconds` have passed (0: one size change at start and never destroyed).
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class SchrinkAndDestroy : public Component {
 public:
  float growDuration = 0.0f;
  float schrinkDuration = 0.0f;
  float destroyAfterSeconds = 0.0f;
  // For ice lumps frozen onto creatures: their register is kept by the ice beam's side.
  bool updateIceRegister = false;
  float creationTime = 0.0f;

  void Start() override;
  void Schrink();
};

}  // namespace rk::game
