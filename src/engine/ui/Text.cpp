#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AffineOps.h"
#include "engine/render/DrawContext.h"

namespace rk {
namespace {
float AlignX(TextAlignment a) {
  return a == TextAlignment::Left ? 0.0f : a == TextAlignment::Right ? 1.0f : 0.5f;
}
}  // namespace

void Text::Draw(DrawContext& ctx) {
  if (text.empty()) return;
  const Affine2 m = WorldMatrixOf(object());
  const float rot = std::atan2(m.b, m.a) * 57.29578f;
  ctx.DrawText(text, ApplyPoint(m, {0, 0}), fontSize * ScaleY(m), bold, color, AlignX(alignment),
               0.5f, rot);
}

bool Text::WorldBounds(Vec2* min, Vec2* max) const {
  if (text.empty()) return false;
  const Affine2 m = WorldMatrixOf(object());
  const float h = fontSize * ScaleY(m);
  const float w = 0.6f * h * static_cast<float>(text.size());  // rough: for visibility only
  const Vec2 c = ApplyPoint(m, {0, 0});
  const float left = c.x - AlignX(alignment) * w;
  *min = {left, c.y - h / 2};
  *max = {left + w, c.y + h / 2};
  return true;
}

}  // namespace rk
