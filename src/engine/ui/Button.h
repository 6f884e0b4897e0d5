#pragma once
// A pressable area of `size` (or of its Image's size when zero) with a colour set applied to
// the Image on the same object, fading in real time, and click / press / release bindings
// to named operations (several each).
#include "engine/core/Component.h"
#include "engine/ui/Interactive.h"
#include "engine/ui/UiEvents.h"

namespace rk {

class Button : public Component, public Interactive {
 public:
  bool interactable = true;
  Vec2 size{0, 0};
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
  int sortOrder = 0;
  UiEvent onClick;
  UiEvent onPress;
  UiEvent onRelease;

  enum class State { Normal, Highlighted, Pressed, Disabled };
  State CurrentState() const;
  // The colour the state asks for (times the multiplier), before fading.
  Color TargetColor() const;
  Color CurrentColor() const { return current_; }
  // Applies the state colour at once (no fade).
  void ApplyColors();

  bool HitTest(Vec2 world) const override;
  bool Interactable() const override { return interactable; }
  void PointerDown(Vec2 world) override;
  void PointerUp(Vec2 world, bool inside) override;
  void Hover(bool on) override { hover_ = on; }
  void Tick(float realDt) override;
  int InputOrder() const override { return sortOrder; }

  void OnEnable() override;
  void OnDisable() override;

  // The pressable area in local units: `size`, else the Image's size.
  Vec2 HitSize() const;

 private:
  bool pressed_ = false;
  bool hover_ = false;
  Color current_{1, 1, 1, 1};
  Color from_{1, 1, 1, 1};
  Color to_{1, 1, 1, 1};
  float fade_ = 1.0f;  // 0..1 progress of the current fade
};

}  // namespace rk
