#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/AffineOps.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Tessellator.h"

namespace rk {

void Image::Draw(DrawContext& ctx) {
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0 || size.x <= 0 || size.y <= 0) return;
  const Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  const Affine2 m = WorldMatrixOf(object());
  const float hx = size.x / 2, hy = size.y / 2;
  const SpriteAsset* asset = sprite.empty() ? nullptr : ctx.sprites().Get(sprite.name);
  if (asset && fill >= 1.0f) {
    // Fit the sprite's bounds into the rectangle.
    const Vec2 ext{std::max(1e-6f, asset->max.x - asset->min.x),
                   std::max(1e-6f, asset->max.y - asset->min.y)};
    const Vec2 mid = (asset->min + asset->max) * 0.5f;
    const Affine2 fit{size.x / ext.x,         0, 0, size.y / ext.y, -mid.x * size.x / ext.x,
                      -mid.y * size.y / ext.y};
    ctx.DrawMesh(asset->mesh, m * fit, c);
    return;
  }
  Mesh mesh;
  if (fillMethod == FillMethod::Radial && fill < 1.0f) {
    // Pie from 12 o'clock, clockwise, inscribed in the rectangle.
    std::vector<Vec2> pts = {{0, 0}};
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
    const float y1 = fillMethod == FillMethod::Vertical ? -hy + size.y * fill : hy;
    const std::vector<Vec2> pts = {{-hx, -hy}, {x1, -hy}, {x1, y1}, {-hx, y1}};
    Tessellator::Polygon(mesh, pts, Color{1, 1, 1, 1});
  }
  ctx.DrawMesh(mesh, m, c);
}

bool Image::WorldBounds(Vec2* min, Vec2* max) const {
  const Affine2 m = WorldMatrixOf(object());
  const float hx = size.x / 2, hy = size.y / 2;
  const Vec2 corners[4] = {ApplyPoint(m, {-hx, -hy}), ApplyPoint(m, {hx, -hy}),
                           ApplyPoint(m, {hx, hy}), ApplyPoint(m, {-hx, hy})};
  *min = *max = corners[0];
  for (Vec2 p : corners) {
    *min = {std::min(min->x, p.x), std::min(min->y, p.y)};
    *max = {std::max(max->x, p.x), std::max(max->y, p.y)};
  }
  return true;
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::Image, [](rk::TypeBuilder<rk::Image>& t) {
  t.Field("sprite", &rk::Image::sprite);
  t.Field("color", &rk::Image::color);
  t.Field("size", &rk::Image::size);
  t.Field("fillAmount", &rk::Image::fillAmount);
  t.Field("fillMethod", &rk::Image::fillMethod,
          {{"Horizontal", rk::FillMethod::Horizontal},
           {"Vertical", rk::FillMethod::Vertical},
           {"Radial", rk::FillMethod::Radial}});
  t.Field("sortOrder", &rk::Image::sortOrder);
});
