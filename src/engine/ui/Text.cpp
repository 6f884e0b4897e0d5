#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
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

RK_REGISTER_COMPONENT(rk::Text, [](rk::TypeBuilder<rk::Text>& t) {
  t.Field("text", &rk::Text::text);
  t.Field("fontSize", &rk::Text::fontSize);
  t.Field("bold", &rk::Text::bold);
  t.Field("color", &rk::Text::color);
  t.Field("alignment", &rk::Text::alignment,
          {{"Left", rk::TextAlignment::Left},
           {"Center", rk::TextAlignment::Center},
           {"Right", rk::TextAlignment::Right}});
  t.Field("sortOrder", &rk::Text::sortOrder);
});
