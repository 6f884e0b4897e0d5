// A health bar on a UI slider whose fill is coloured from a gradient by the bar's fraction.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Gradient.h"

namespace rk {
class Image;
class Slider;
}  // namespace rk

namespace rk::game {

class HealthBar : public Component {
 public:
  Ref<Slider> slider;
  Gradient gradient;
  Ref<Image> fill;

  void SetMaxHealth(float health);
  void SetHealth(float health);
};

// A component with no behaviour, marking the primary weapon's HUD button.
class PrimaryWeaponButton : public Component {};

}  // namespace rk::game
