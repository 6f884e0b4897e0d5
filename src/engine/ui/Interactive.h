#pragma once
// A UI element that takes pointer input (buttons, sliders, the on-screen joystick). The UI
// input pass hit-tests canvases from the top down; the element a pointer went down on keeps
// that pointer until it is released.
#include "engine/core/Math.h"

namespace rk {

class Interactive {
 public:
  virtual ~Interactive() = default;
  // `world` is the pointer in its canvas camera's world units.
  virtual bool HitTest(Vec2 world) const = 0;
  virtual bool Interactable() const { return true; }
  virtual void PointerDown(Vec2 /*world*/) {}
  virtual void PointerDrag(Vec2 /*world*/) {}
  virtual void PointerUp(Vec2 /*world*/, bool /*inside*/) {}
  virtual void Hover(bool /*on*/) {}
  // Runs every frame with real time (UI works at time scale 0).
  virtual void Tick(float /*realDt*/) {}
  virtual int InputOrder() const = 0;
};

}  // namespace rk
