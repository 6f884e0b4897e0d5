#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace rk {

std::uint8_t DrawContext::ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // also NaN
  if (channel >= 1.0f) return 255;
  return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

void DrawContext::DrawMesh(const Mesh& mesh, const Affine2& toWorld, Color tint) {
  if (mesh.Empty()) return;
  vertices_.resize(mesh.points.size());
  for (std::size_t i = 0; i < mesh.points.size(); ++i) {
    const Vec2 s = projection_.WorldToScreen(ApplyPoint(toWorld, mesh.points[i]));
    const Color& c = mesh.colors[i];
    vertices_[i] = RenderVertex{s.x,
                                s.y,
                                ToByte(c.r * tint.r),
                                ToByte(c.g * tint.g),
                                ToByte(c.b * tint.b),
                                ToByte(c.a * tint.a)};
  }
  renderer_.DrawTriangles(vertices_, mesh.indices);
}

void DrawContext::DrawText(const std::string& text, Vec2 anchor, float worldHeight, bool bold,
                           Color color, float alignX, float alignY, float rotationDeg) {
  const float px = worldHeight * projection_.PixelsPerUnit();
  if (text.empty() || px < 1.0f) return;
  const Vec2 s = projection_.WorldToScreen(anchor);
  TextDraw t;
  t.text = text;
  t.x = s.x;
  t.y = s.y;
  t.pixelHeight = px;
  t.bold = bold;
  t.r = ToByte(color.r);
  t.g = ToByte(color.g);
  t.b = ToByte(color.b);
  t.a = ToByte(color.a);
  t.alignX = alignX;
  t.alignY = alignY;
  t.rotationDeg = rotationDeg;
  renderer_.DrawText(t);
}

}  // namespace rk
