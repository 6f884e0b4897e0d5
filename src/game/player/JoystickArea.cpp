/*
 * Takes a press on the canvas and passes the pointer on to a joystick held by reference. HitTest
 * decides whether the press counts; PointerDown then moves a floating joystick under the pointer
 * before forwarding, and PointerUp forwards first and moves it back afterwards. The home position
 * and the moved flag carry that state from press to release.
 */
#include "game/player/JoystickArea.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"

namespace rk::game {

Joystick* JoystickArea::Stick() const {
  return joystick ? joystick->Get<Joystick>() : nullptr;
}

namespace {

// The projection's size is the half height: center.y 0 and size 5 accept y from -5 to 5, edges
// included.
bool InView(const OrthoProjection& p, Vec2 world) {
  return world.x >= p.center.x - p.HalfWidth() && world.x <= p.center.x + p.HalfWidth() &&
         world.y >= p.center.y - p.size && world.y <= p.center.y + p.size;
}

}  // namespace

bool JoystickArea::HitTest(Vec2 world) const {
  // The whole canvas view (the UI pass asks the controls above first), but only while the
  // joystick itself is shown: dialogs hide it by moving it out of the view.
  Canvas* canvas = Canvas::Of(object());
  Joystick* stick = Stick();
  if (!canvas || !stick || !stick->object().ActiveInHierarchy()) return false;
  const OrthoProjection& p = canvas->Projection();
  const Vec2 at = stick->transform().position().xy();
  return InView(p, at) && InView(p, world);
}

void JoystickArea::PointerDown(Vec2 world) {
  Joystick* stick = Stick();
  if (!stick) return;
  if (floating) {
    Transform& t = stick->transform();
    home_ = t.localPosition();
    t.SetPosition(Vec3(world, t.position().z));
    moved_ = true;
  }
  stick->PointerDown(world);
}

void JoystickArea::PointerDrag(Vec2 world) {
  if (Joystick* stick = Stick()) stick->PointerDrag(world);
}

void JoystickArea::PointerUp(Vec2 world, bool inside) {
  Joystick* stick = Stick();
  if (stick) stick->PointerUp(world, inside);
  // Tests moved_ rather than floating, so a joystick shifted by the press goes home even if
  // floating changes before the release.
  if (stick && moved_) stick->transform().SetLocalPosition(home_);
  moved_ = false;
}

RK_REGISTER_COMPONENT(JoystickArea, [](TypeBuilder<JoystickArea>& t) {
  t.Field("joystick", &JoystickArea::joystick);
  t.Field("floating", &JoystickArea::floating);
  t.Field("sortOrder", &JoystickArea::sortOrder);
});

}  // namespace rk::game
