#pragma once
// The on-screen joystick: a ring of `radius` with a handle that follows the pointer held on
// its area. Deflection runs -1..1 on each axis (length at most 1) and feeds the named axes
// ("Horizontal"/"Vertical" by default) as the source "joystick". Press and release of the
// area call bindings. With `keyboard` on, the arrow keys deflect it while no pointer holds it
// (off by default: game code that reads keys and the joystick would count the keys twice).
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Interactive.h"
#include "engine/ui/UiEvents.h"

namespace rk {

class Joystick : public Component, public Renderable, public Interactive {
 public:
  float radius = 160.0f;  // local units (reference units in a canvas)
  float handleRadius = 64.0f;
  float areaScale = 1.6f;  // the press area is this many radii around the centre
  bool keyboard = false;   // arrow keys move the handle when untouched
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  Color ringColor{1, 1, 1, 0.5f};
  Color handleColor{1, 1, 1, 0.8f};
  int sortOrder = 0;
  UiEvent onPress;
  UiEvent onRelease;

  float Horizontal() const { return deflection_.x; }
  float Vertical() const { return deflection_.y; }
  Vec2 Deflection() const { return deflection_; }
  bool IsPressed() const { return pressed_; }

  void OnDisable() override;
  void Update() override;  // keyboard deflection and the axis feed

  bool HitTest(Vec2 world) const override;
  void PointerDown(Vec2 world) override;
  void PointerDrag(Vec2 world) override;
  void PointerUp(Vec2 world, bool inside) override;
  int InputOrder() const override { return sortOrder; }

  void Draw(DrawContext& ctx) override;
  bool WorldBounds(Vec2* min, Vec2* max) const override;
  int SortOrder() const override { return sortOrder; }

  // Deflection of a pointer at `local` (joystick space) for a ring of radius r.
  static Vec2 DeflectionAt(Vec2 local, float r);

 private:
  void Feed();
  Vec2 deflection_;
  bool pressed_ = false;
  // The ring, made again only when its radius or colour changes; it is drawn from cached
  // pictures (it stays as it is while the handle moves).
  Mesh ring_;
  float ringRadius_ = -1;
  Color ringMadeColor_;
  std::size_t ringVersion_ = 0;
  Mesh handle_;
};

}  // namespace rk
