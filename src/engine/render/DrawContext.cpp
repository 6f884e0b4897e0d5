/*
 * Projects meshes on the CPU and hands the triangles to the renderer. The object's map and the
 * camera's projection are folded into one affine map, then each vertex is mapped, tinted and
 * shifted by its fringe. These two steps are static, and LayerCache uses them as well, so cached
 * and direct drawing place vertices alike. All direct draws share one vertex buffer, which holds
 * only the latest mesh.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/Tessellator.h"

namespace rk {

std::uint8_t DrawContext::ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // also NaN
  if (channel >= 1.0f) return 255;
  // Both ends are handled above, so the rounded value fits a byte: 0.5 gives 127.5, which rounds
  // to 128.
  return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

Affine2 DrawContext::ToScreen(const OrthoProjection& projection, const Affine2& toWorld) {
  // World to screen is a uniform scale with y flipped: fold it into one affine map.
  const float ppu = projection.PixelsPerUnit();
  // The screen position of the world origin carries the camera's offset. With origin.y 300, 100
  // pixels per unit and toWorld.ty 2, ty becomes 300 - 200 = 100, higher up the window.
  const Vec2 origin = projection.WorldToScreen({0, 0});
  Affine2 m;
  m.a = toWorld.a * ppu;
  m.c = toWorld.c * ppu;
  m.b = -toWorld.b * ppu;
  m.d = -toWorld.d * ppu;
  m.tx = origin.x + toWorld.tx * ppu;
  m.ty = origin.y - toWorld.ty * ppu;
  return m;
}

void DrawContext::Project(const Mesh& mesh, const Affine2& m, Color tint,
                          std::vector<RenderVertex>* out) {
  std::vector<RenderVertex>& vertices = *out;
  // Feathers are optional and count only with one per point; colours are read for every point, so
  // a mesh must have at least as many colours as points.
  const bool feathered = mesh.feathers.size() == mesh.points.size();
  vertices.resize(mesh.points.size());
  for (std::size_t i = 0; i < mesh.points.size(); ++i) {
    Vec2 s = ApplyPoint(m, mesh.points[i]);
    const Color& c = mesh.colors[i];
    float alpha = c.a * tint.a;
    if (feathered) {
      const Feather& f = mesh.feathers[i];
      if (f.dir.x != 0 || f.dir.y != 0) {
        const Vec2 d = ApplyVector(m, f.dir);
        const float len = Length(d), mitre = Length(f.dir);
        // A map that squashes the direction to nothing would otherwise divide by zero below.
        if (len > 1e-9f) {
          float offset = f.pixels;
          if (f.halfWidth > 0) {
            // Strokes: the fringe never crosses the centre line; under a pixel wide they
            // stay one pixel wide and fade by their coverage instead.
            const float halfPx = f.halfWidth * len / mitre;
            const float drawn = std::max(halfPx, 0.5f * Tessellator::kFringe);
            if (halfPx < drawn) alpha *= halfPx / drawn;
            // The point already lies halfPx from the centre line, so that is subtracted. At halfPx
            // 3 and pixels -0.5 the offset is -0.5; a large negative `pixels` stops at -halfPx, on
            // the line itself.
            offset = std::max(drawn + f.pixels, 0.0f) - halfPx;
          }
          // d / len is the unit direction on screen; the length of `dir` stretches the offset, so
          // that mitred corners keep the fringe's width along their edges.
          s += d * (mitre * offset / len);
        }
      }
    }
    vertices[i] = RenderVertex{
        s.x, s.y, ToByte(c.r * tint.r), ToByte(c.g * tint.g), ToByte(c.b * tint.b), ToByte(alpha)};
  }
}

void DrawContext::DrawMesh(const Mesh& mesh, const Affine2& toWorld, Color tint, BlendMode blend) {
  // A fully transparent tint changes no pixel in either blend (an invisible button's face).
  if (mesh.Empty() || !(tint.a > 0)) return;
  Project(mesh, ToScreen(projection_, toWorld), tint, &vertices_);
  renderer_.DrawTriangles(vertices_, mesh.indices, blend);
}

bool DrawContext::DrawCached(std::uint64_t drawing, const Mesh& mesh, const Affine2& toWorld,
                             Color tint, std::size_t meshVersion) {
  if (cache_ && !(tint.a > 0)) return true;  // nothing to see
  // Mixes both versions into one number, so a change of either makes the cache draw anew: library
  // version 2 and mesh version 5 give 2000011.
  return cache_ && cache_->Draw(renderer_, LayerCache::Key{drawing, view_}, mesh, toWorld, tint,
                                projection_, sprites_.Version() * 1000003u + meshVersion);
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
