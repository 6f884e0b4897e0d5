/*
 * Turns a held pointer into a deflection, feeds it to two named input axes and draws the ring and
 * handle. The pointer calls set the pressed flag and deflection, then Feed writes the axes;
 * release and disabling write zeros so that the axes do not stay deflected. While untouched with
 * keyboard on, Update goes the other way and copies the axes into the deflection.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/render/AffineOps.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Tessellator.h"

namespace rk {

Vec2 Joystick::DeflectionAt(Vec2 local, float r) {
  if (r <= 0) return {};
  Vec2 d = local / r;
  const float len = Length(d);
  // Past the ring only the direction counts: at r = 160, (240, 0) becomes (1, 0), while (80, 0)
  // stays at (0.5, 0).
  if (len > 1.0f) d = d / len;
  return d;
}

void Joystick::OnDisable() {
  deflection_ = {};
  pressed_ = false;
  Feed();
}

void Joystick::Feed() {
  InputState& in = game().input();
  in.SetAxisSource(horizontalAxis, "joystick", deflection_.x);
  in.SetAxisSource(verticalAxis, "joystick", deflection_.y);
}

void Joystick::Update() {
  if (!pressed_ && keyboard) {
    // Keys, gamepad sticks and other sources already feed the named axes (this joystick's
    // own source is 0 while untouched); only the handle shows them here.
    const InputState& in = game().input();
    Vec2 k{in.GetAxis(horizontalAxis), in.GetAxis(verticalAxis)};
    // Two keys held together give (1, 1), cut to about (0.71, 0.71) so the handle stays on the
    // ring.
    if (Length(k) > 1.0f) k = Normalized(k);
    // Feed is not called here, as it would send back to the axes a value just read from them.
    deflection_ = k;
    return;
  }
}

bool Joystick::HitTest(Vec2 world) const {
  const Vec2 local = ApplyPoint(WorldMatrixOf(object()).Inverse(), world);
  // Measured in local space, so the object's scale and rotation count. With the defaults the reach
  // is 160 * 1.6 = 256 units, beyond the visible ring.
  return Length(local) <= radius * areaScale;
}

void Joystick::PointerDown(Vec2 world) {
  // Must be set before PointerDrag, which returns early without it. The binding runs last and so
  // finds the axes already fed.
  pressed_ = true;
  PointerDrag(world);
  UiEvents::Invoke(onPress, *this);
}

void Joystick::PointerDrag(Vec2 world) {
  if (!pressed_) return;
  deflection_ = DeflectionAt(ApplyPoint(WorldMatrixOf(object()).Inverse(), world), radius);
  Feed();
}

void Joystick::PointerUp(Vec2, bool) {
  // After OnDisable has cleared the flag, a late release ends here and onRelease is not invoked.
  if (!pressed_) return;
  pressed_ = false;
  deflection_ = {};
  Feed();
  UiEvents::Invoke(onRelease, *this);
}

void Joystick::Draw(DrawContext& ctx) {
  const bool sameColor = ringMadeColor_.r == ringColor.r && ringMadeColor_.g == ringColor.g &&
                         ringMadeColor_.b == ringColor.b && ringMadeColor_.a == ringColor.a;
  // The colour is baked into the mesh, so a new colour needs a rebuild as much as a new radius
  // does; the initial radius of -1 forces the first build.
  if (ringRadius_ != radius || !sameColor) {
    ring_.Clear();
    const auto ring = Tessellator::CirclePoints({0, 0}, radius, 64);
    Tessellator::Polygon(ring_, ring,
                         Color{ringColor.r, ringColor.g, ringColor.b, ringColor.a * 0.15f});
    Tessellator::Stroke(ring_, ring, true, radius * 0.05f, radius * 0.05f, ringColor, ringColor);
    ringRadius_ = radius;
    ringMadeColor_ = ringColor;
    // Passed to DrawCached so that a rebuilt ring can be told from its earlier pictures.
    ++ringVersion_;
  }
  const Affine2 m = WorldMatrixOf(object());
  const Color white{1, 1, 1, 1};
  if (!ctx.DrawCached(serial(), ring_, m, white, ringVersion_)) ctx.DrawMesh(ring_, m, white);
  handle_.Clear();
  Tessellator::Circle(handle_, deflection_ * radius, handleRadius, handleColor, 40);
  ctx.DrawMesh(handle_, m, white);
}

bool Joystick::WorldBounds(Vec2* min, Vec2* max) const {
  const Affine2 m = WorldMatrixOf(object());
  const Vec2 c = ApplyPoint(m, {0, 0});
  // At full deflection the handle's far edge reaches radius + handleRadius, 224 units by default,
  // before scaling.
  const float r = (radius + handleRadius) * ScaleY(m);
  *min = {c.x - r, c.y - r};
  *max = {c.x + r, c.y + r};
  return true;
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::Joystick, [](rk::TypeBuilder<rk::Joystick>& t) {
  using J = rk::Joystick;
  t.Field("radius", &J::radius);
  t.Field("handleRadius", &J::handleRadius);
  t.Field("areaScale", &J::areaScale);
  t.Field("keyboard", &J::keyboard);
  t.Field("horizontalAxis", &J::horizontalAxis);
  t.Field("verticalAxis", &J::verticalAxis);
  t.Field("ringColor", &J::ringColor);
  t.Field("handleColor", &J::handleColor);
  t.Field("sortOrder", &J::sortOrder);
  t.Field("onPress", &J::onPress);
  t.Field("onRelease", &J::onRelease);
});
