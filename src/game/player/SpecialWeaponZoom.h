// On the special-weapon template: when the projectile starts, the camera follows it and
// runs its zoom sequence (once per level).
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class SpecialWeaponZoom : public Component {
 public:
  void Start() override;
};

}  // namespace rk::game
