/*
 * Keeps a number inside a range and shows it as a track, a fill and a handle. Pointer input
 * becomes a fraction of the track width, then a cleaned value, and only a real change reaches the
 * bindings. Drawing, dragging and hit tests share a local space whose origin is the centre of the
 * track. Writing the value field directly skips the bindings, though NormalizedValue still cleans
 * it on reading.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/render/AffineOps.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Tessellator.h"
#include "engine/ui/Image.h"

namespace rk {

// The bounds may be given in reverse, so they are sorted first, as std::clamp requires. NaN and
// both infinities become the lower bound.
float Slider::Clean(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
  const float span = maxValue - minValue;
  // Dividing by the signed span makes a reversed range work: from 10 to 0, the value 3 gives (3 -
  // 10) / -10 = 0.7.
  return span == 0 ? 0.0f : Clamp01((Clean(value) - minValue) / span);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * Clamp01(t));
}

void Slider::SetValue(float v) {
  const float clean = Clean(v);
  const bool changed = clean != value;
  value = clean;
  // The fill is updated before the bindings run, so they find image and value in step.
  SyncFill();
  if (changed) {
    // std::to_string writes six decimals, so 3 is sent as "3.000000", which UiEvents still
    // converts to the int 3.
    const std::string text = std::to_string(value);
    UiEvents::Invoke(onValueChanged, *this, &text);
  }
}

void Slider::SyncFill() {
  if (Image* img = fillImage.get()) img->fillAmount = NormalizedValue();
}

bool Slider::HitTest(Vec2 world) const {
  const Vec2 local = ApplyPoint(WorldMatrixOf(object()).Inverse(), world);
  // The handle sticks out of a thin track; accept a little more height for fingers.
  const float hy = std::max(size.y, 60.0f) / 2;
  return std::fabs(local.x) <= size.x / 2 + hy && std::fabs(local.y) <= hy;
}

void Slider::PointerDrag(Vec2 world) {
  if (!interactable || size.x <= 0) return;
  const Vec2 local = ApplyPoint(WorldMatrixOf(object()).Inverse(), world);
  // The track centre is local 0, so x = 150 on a width of 600 gives 0.25 + 0.5 = 0.75.
  SetNormalizedValue(local.x / size.x + 0.5f);
}

void Slider::Draw(DrawContext& ctx) {
  if (!drawTrack) return;
  const Affine2 m = WorldMatrixOf(object());
  const float hx = size.x / 2, hy = size.y / 2;
  const float t = NormalizedValue();
  Mesh mesh;
  const std::vector<Vec2> track = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  Tessellator::Polygon(mesh, track, backgroundColor);
  const float x = -hx + size.x * t;
  const std::vector<Vec2> fill = {{-hx, -hy}, {x, -hy}, {x, hy}, {-hx, hy}};
  if (t > 0) Tessellator::Polygon(mesh, fill, fillColor);
  Tessellator::Circle(mesh, {x, 0}, size.y * 0.9f, handleColor, 24);
  ctx.DrawMesh(mesh, m, Color{1, 1, 1, interactable ? 1.0f : 0.5f});
}

bool Slider::WorldBounds(Vec2* min, Vec2* max) const {
  const Affine2 m = WorldMatrixOf(object());
  // The handle radius is 0.9 of the height, so a margin of one full height covers it at both ends:
  // 340 against 336 for a size of 600 by 40.
  const float hx = size.x / 2 + size.y, hy = size.y;
  const Vec2 c[4] = {ApplyPoint(m, {-hx, -hy}), ApplyPoint(m, {hx, -hy}), ApplyPoint(m, {hx, hy}),
                     ApplyPoint(m, {-hx, hy})};
  *min = *max = c[0];
  for (Vec2 p : c) {
    *min = {std::min(min->x, p.x), std::min(min->y, p.y)};
    *max = {std::max(max->x, p.x), std::max(max->y, p.y)};
  }
  return true;
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::Slider, [](rk::TypeBuilder<rk::Slider>& t) {
  using S = rk::Slider;
  t.Field("minValue", &S::minValue);
  t.Field("maxValue", &S::maxValue);
  t.Field("value", &S::value);
  t.Field("wholeNumbers", &S::wholeNumbers);
  t.Field("interactable", &S::interactable);
  t.Field("size", &S::size);
  t.Field("drawTrack", &S::drawTrack);
  t.Field("backgroundColor", &S::backgroundColor);
  t.Field("fillColor", &S::fillColor);
  t.Field("handleColor", &S::handleColor);
  t.Field("fillImage", &S::fillImage);
  t.Field("sortOrder", &S::sortOrder);
  t.Field("onValueChanged", &S::onValueChanged);
  t.Operation("SetValue", &S::SetValue);
});
