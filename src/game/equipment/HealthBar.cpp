/*
 * Shows health on a slider and tints its fill from a gradient. SetMaxHealth sets the range and
 * fills the bar, and SetHealth then moves it within that range.
 */
#include "game/equipment/HealthBar.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace rk::game {

void HealthBar::SetMaxHealth(float health) {
  if (Slider* s = slider.get()) {
    s->maxValue = health;
    s->SetValue(health);
  }
  // A full bar takes the gradient's colour at 1.0, even with no slider set.
  if (Image* f = fill.get()) f->color = gradient.Evaluate(1.0f);
}

void HealthBar::SetHealth(float health) {
  Slider* s = slider.get();
  if (s == nullptr) return;
  s->SetValue(health);
  // Read after SetValue, so the tint matches the new value.
  if (Image* f = fill.get()) f->color = gradient.Evaluate(s->NormalizedValue());
}

RK_REGISTER_COMPONENT(HealthBar, [](TypeBuilder<HealthBar>& t) {
  t.Field("slider", &HealthBar::slider);
  t.Field("gradient", &HealthBar::gradient);
  t.Field("fill", &HealthBar::fill);
  t.Operation("SetMaxHealth", &HealthBar::SetMaxHealth);
  t.Operation("SetHealth", &HealthBar::SetHealth);
});

RK_REGISTER_COMPONENT(PrimaryWeaponButton, [](TypeBuilder<PrimaryWeaponButton>&) {});

}  // namespace rk::game
