/*
 * Draws a UI picture as a fitted sprite, a rounded rectangle or a pie, in local space centred on
 * the origin. Draw takes the sprite path only when the sprite is found and the fill is full; at a
 * partial fill it draws the plain shape instead. Shapes are tessellated in white and get their
 * colour, already multiplied by the button tint, at draw time. WorldBounds uses the whole
 * rectangle whatever the fill.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/AffineOps.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Tessellator.h"

namespace rk {
namespace {

// Corners of the box (x0, y0)-(x1, y1), rounded by up to `r`, counter-clockwise.
std::vector<Vec2> RoundedRect(float x0, float y0, float x1, float y1, float r) {
  // Half the shorter side is the limit, so that arcs cannot overlap: a 100 x 20 bar asking for 16
  // gets 10.
  r = std::clamp(r, 0.0f, std::min(x1 - x0, y1 - y0) / 2);
  if (r <= 0) return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  std::vector<Vec2> pts;
  const Vec2 centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
  for (int q = 0; q < 4; ++q) {
    for (int k = 0; k <= 6; ++k) {
      // Each corner sweeps 90 degrees in 15-degree steps. Corner q = 0 runs from -90 to 0 degrees
      // around the lower right centre, and the order of the centres must match these angles.
      const float a =
          Deg2Rad(-90.0f + 90.0f * static_cast<float>(q) + 15.0f * static_cast<float>(k));
      pts.push_back({centres[q].x + r * std::cos(a), centres[q].y + r * std::sin(a)});
    }
  }
  return pts;
}

}  // namespace

void Image::Draw(DrawContext& ctx) {
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0 || size.x <= 0 || size.y <= 0) return;
  const Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  const Affine2 m = WorldMatrixOf(object());
  const float hx = size.x / 2, hy = size.y / 2;
  const SpriteAsset* asset = sprite.empty() ? nullptr : heldSprite_.Get(ctx.sprites(), sprite.name);
  if (asset && fill >= 1.0f) {
    // Fit the sprite's bounds into the rectangle.
    const Vec2 ext{std::max(1e-6f, asset->max.x - asset->min.x),
                   std::max(1e-6f, asset->max.y - asset->min.y)};
    const Vec2 mid = (asset->min + asset->max) * 0.5f;
    // Scales, then shifts the sprite's middle to the origin. Bounds 0..2 at width 100 give scale
    // 50 and offset -50, so 0 lands on -50 and 2 on 50. The floor on the extents above prevents
    // division by zero for a flat sprite.
    const Affine2 fit{size.x / ext.x,         0, 0, size.y / ext.y, -mid.x * size.x / ext.x,
                      -mid.y * size.y / ext.y};
    ctx.DrawGlow(asset->glow, m * fit, c);
    // When DrawCached returns false, the plain mesh draw below takes over.
    if (cached && ctx.DrawCached(serial(), asset->mesh, m * fit, c)) return;
    ctx.DrawMesh(asset->mesh, m * fit, c);
    return;
  }
  Mesh mesh;
  // At full fill a radial image skips the pie and becomes the whole rounded rectangle.
  if (fillMethod == FillMethod::Radial && fill < 1.0f) {
    // Pie from 12 o'clock, clockwise, inscribed in the rectangle.
    std::vector<Vec2> pts = {{0, 0}};
    // A full turn has 48 steps, so a fill of 0.25 gives 12 slices, ending at 3 o'clock; the
    // minimum of 2 keeps a tiny fill a real polygon.
    const int steps = std::max(2, static_cast<int>(48 * fill));
    for (int i = 0; i <= steps; ++i) {
      const float a =
          1.5707963f - 6.2831853f * fill * static_cast<float>(i) / static_cast<float>(steps);
      pts.push_back({hx * std::cos(a), hy * std::sin(a)});
    }
    Tessellator::Polygon(mesh, pts, Color{1, 1, 1, 1});
  } else {
    // Horizontal fills from the left, vertical from the bottom.
    const float x1 = fillMethod == FillMethod::Horizontal ? -hx + size.x * fill : hx;
    // A height of 200 filled to 0.25 runs from -100 to -50.
    const float y1 = fillMethod == FillMethod::Vertical ? -hy + size.y * fill : hy;
    Tessellator::Polygon(mesh, RoundedRect(-hx, -hy, x1, y1, corner), Color{1, 1, 1, 1});
  }
  ctx.DrawMesh(mesh, m, c);
  // The border traces the whole rectangle at any fill, so a partly filled bar keeps its frame.
  if (outlineWidth > 0 && outlineColor.a > 0) {
    // The border is inset by half its width so it stays inside the rectangle; a button's
    // state tint darkens it with the fill.
    const float w = std::min(outlineWidth, std::min(hx, hy));
    // With corner 20 and width 4 the path is inset by 2 with radius 18, which puts the border's
    // outer edge back on radius 20.
    const auto ring = RoundedRect(-hx + w / 2, -hy + w / 2, hx - w / 2, hy - w / 2,
                                  std::max(0.0f, corner - w / 2));
    Mesh border;
    Tessellator::Stroke(border, ring, true, w, w, Color{1, 1, 1, 1}, Color{1, 1, 1, 1});
    ctx.DrawMesh(border, m, outlineColor * tint_);
  }
}

bool Image::WorldBounds(Vec2* min, Vec2* max) const {
  const Affine2 m = WorldMatrixOf(object());
  const float hx = size.x / 2, hy = size.y / 2;
  const Vec2 corners[4] = {ApplyPoint(m, {-hx, -hy}), ApplyPoint(m, {hx, -hy}),
                           ApplyPoint(m, {hx, hy}), ApplyPoint(m, {-hx, hy})};
  *min = *max = corners[0];
  // Rotation can put the extremes on any corner, so all four are compared.
  for (Vec2 p : corners) {
    *min = {std::min(min->x, p.x), std::min(min->y, p.y)};
    *max = {std::max(max->x, p.x), std::max(max->y, p.y)};
  }
  return true;
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::Image, [](rk::TypeBuilder<rk::Image>& t) {
  t.Field("sprite", &rk::Image::sprite);
  t.Field("cached", &rk::Image::cached);
  t.Field("color", &rk::Image::color);
  t.Field("size", &rk::Image::size);
  t.Field("fillAmount", &rk::Image::fillAmount);
  t.Field("fillMethod", &rk::Image::fillMethod,
          {{"Horizontal", rk::FillMethod::Horizontal},
           {"Vertical", rk::FillMethod::Vertical},
           {"Radial", rk::FillMethod::Radial}});
  t.Field("corner", &rk::Image::corner);
  t.Field("outlineColor", &rk::Image::outlineColor);
  t.Field("outlineWidth", &rk::Image::outlineWidth);
  t.Field("sortOrder", &rk::Image::sortOrder);
});
