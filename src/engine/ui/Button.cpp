/*
 * Turns pointer presses and releases into events, and the button's state into a tint on the Image
 * beside it. The pointer handlers only change flags; Tick derives the target colour from those
 * flags and fades towards it, so a state change becomes visible on the next Tick.
 */
#include "engine/ui/Button.h"

#include "engine/core/Game.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/AffineOps.h"
#include "engine/ui/Image.h"

namespace rk {
namespace {
bool Same(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}  // namespace

Button::State Button::CurrentState() const {
  // The order sets priority: a disabled button shows as disabled even while pressed, and a press
  // hides the highlight.
  if (!interactable) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hover_) return State::Highlighted;
  return State::Normal;
}

Color Button::TargetColor() const {
  Color c = normalColor;
  switch (CurrentState()) {
    case State::Normal:
      c = normalColor;
      break;
    case State::Highlighted:
      c = highlightedColor;
      break;
    case State::Pressed:
      c = pressedColor;
      break;
    case State::Disabled:
      c = disabledColor;
      break;
  }
  // The multiplier scales alpha too, so 0.5 also halves the opacity.
  return {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier,
          c.a * colorMultiplier};
}

void Button::ApplyColors() {
  // Start, end and current colour all become the target with the fade complete, so the next Tick
  // has nothing left to blend.
  current_ = from_ = to_ = TargetColor();
  fade_ = 1.0f;
  if (Image* img = Get<Image>()) img->SetTint(current_);
}

void Button::OnEnable() {
  pressed_ = hover_ = false;
  ApplyColors();
}

void Button::OnDisable() {
  pressed_ = hover_ = false;
}

Vec2 Button::HitSize() const {
  // Both sides must be positive; a size of 100 by 0 falls back to the image's size.
  if (size.x > 0 && size.y > 0) return size;
  if (const Image* img = Get<Image>()) return img->size;
  return {0, 0};
}

bool Button::HitTest(Vec2 world) const {
  const Vec2 s = HitSize();
  // Testing in the button's own space makes rotation and scale count. The area is centred on the
  // origin, so a width of 200 accepts x from -100 to 100, edges included.
  const Vec2 local = ApplyPoint(WorldMatrixOf(object()).Inverse(), world);
  return std::fabs(local.x) <= s.x / 2 && std::fabs(local.y) <= s.y / 2;
}

void Button::PointerDown(Vec2) {
  if (!interactable) return;
  pressed_ = true;
  UiEvents::Invoke(onPress, *this);
}

void Button::PointerUp(Vec2, bool inside) {
  // A release without an accepted press does nothing. After one, onRelease fires even if the
  // pointer has left or the button was disabled meanwhile; only the click needs both conditions.
  if (!pressed_) return;
  pressed_ = false;
  UiEvents::Invoke(onRelease, *this);
  // A click is a press and release on the button; dragging off it cancels the click.
  if (inside && interactable) {
    // Listeners first: a binding may leave the scene and take this button with it.
    if (UiSystem* ui = game().Service<UiSystem>(); ui && !onClick.empty()) ui->NotifyClick(*this);
    UiEvents::Invoke(onClick, *this);
  }
}

void Button::Tick(float realDt) {
  const Color target = TargetColor();
  if (!Same(target, to_)) {
    // Starting from the colour now shown keeps a fade that is interrupted halfway from jumping.
    from_ = current_;
    to_ = target;
    fade_ = 0.0f;
  }
  if (fade_ < 1.0f) {
    // With a fadeDuration of 0.1 and a realDt of 0.025, each Tick adds 0.25, so the fade ends
    // after four. A duration of zero or less finishes at once and avoids the division.
    fade_ = fadeDuration > 0 ? std::min(1.0f, fade_ + realDt / fadeDuration) : 1.0f;
    current_ = {from_.r + (to_.r - from_.r) * fade_, from_.g + (to_.g - from_.g) * fade_,
                from_.b + (to_.b - from_.b) * fade_, from_.a + (to_.a - from_.a) * fade_};
  }
  if (Image* img = Get<Image>()) img->SetTint(current_);
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::Button, [](rk::TypeBuilder<rk::Button>& t) {
  using B = rk::Button;
  t.Field("interactable", &B::interactable);
  t.Field("size", &B::size);
  t.Field("normalColor", &B::normalColor);
  t.Field("highlightedColor", &B::highlightedColor);
  t.Field("pressedColor", &B::pressedColor);
  t.Field("selectedColor", &B::selectedColor);
  t.Field("disabledColor", &B::disabledColor);
  t.Field("colorMultiplier", &B::colorMultiplier);
  t.Field("fadeDuration", &B::fadeDuration);
  t.Field("sortOrder", &B::sortOrder);
  t.Field("onClick", &B::onClick);
  t.Field("onPress", &B::onPress);
  t.Field("onRelease", &B::onRelease);
  t.Operation("ApplyColors", &B::ApplyColors);
});
