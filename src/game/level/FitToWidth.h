// Scales a UI root so that a layout made for `designWidth` reference units fits a narrower
// canvas (4:3 windows): scale = min(1, canvas width / designWidth), every frame.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class FitToWidth : public rk::Component {
 public:
  float designWidth = 2160.0f;

  void Update() override;
};

}  // namespace rk::game
