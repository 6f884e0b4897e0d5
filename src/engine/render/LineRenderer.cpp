/*
 * Draws a list of points as a stroked line with an optional halo. The points are brought into
 * world space first, so the meshes go to the context with an identity map. Both meshes are built
 * again on each draw, so changed fields show without any notice to the renderer.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/render/AffineOps.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Tessellator.h"

namespace rk {

void LineRenderer::SetPositionCount(int n) {
  positions.resize(static_cast<std::size_t>(std::max(0, n)));
}

// An index outside the list is ignored and never grows it; call SetPositionCount first.
void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index >= 0 && index < PositionCount()) positions[static_cast<std::size_t>(index)] = p;
}

// An index out of range gives the origin, which looks the same as a real point there.
Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return Vec3{0, 0, 0};
  return positions[static_cast<std::size_t>(index)];
}

// World-space points pass through the identity map, local ones through the object's matrix; z is
// dropped either way.
std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> pts;
  pts.reserve(positions.size());
  const Affine2 m = useWorldSpace ? Affine2{} : WorldMatrixOf(object());
  for (const Vec3& p : positions) pts.push_back(ApplyPoint(m, Vec2{p.x, p.y}));
  return pts;
}

void LineRenderer::Draw(DrawContext& ctx) {
  if (positions.size() < 2) return;
  Mesh mesh;
  // Local lines scale their width with the object as well as their points.
  const float scale = useWorldSpace ? 1.0f : ScaleY(WorldMatrixOf(object()));
  // With startWidth 0.2, widthMultiplier 2 and a scale of 3, the stroke starts 1.2 world units
  // wide.
  Tessellator::Stroke(mesh, WorldPoints(), loop, startWidth * widthMultiplier * scale,
                      endWidth * widthMultiplier * scale, startColor, endColor);
  // The halo is drawn before the line, so the line lies on top of it. Testing the context's
  // strength here saves building a mesh that DrawGlow would drop.
  if (glow > 0 && ctx.glow() > 0) {
    Mesh halo;
    // The halo has one width along its whole length, from the wider end: widths 0.2 and 0.1 with
    // glow 1 give 0.4 at multiplier and scale 1.
    const float w = std::max(startWidth, endWidth) * widthMultiplier * scale * (1.0f + glow);
    Tessellator::SoftStroke(halo, WorldPoints(), loop, w, startColor, endColor);
    ctx.DrawGlow(halo, Affine2{}, Color{1, 1, 1, glowAlpha});
  }
  ctx.DrawMesh(mesh, Affine2{}, Color{1, 1, 1, 1});
}

bool LineRenderer::WorldBounds(Vec2* min, Vec2* max) const {
  // On false, `min` and `max` are left untouched.
  if (positions.size() < 2) return false;
  const auto pts = WorldPoints();
  *min = *max = pts[0];
  for (Vec2 p : pts) {
    *min = {std::min(min->x, p.x), std::min(min->y, p.y)};
    *max = {std::max(max->x, p.x), std::max(max->y, p.y)};
  }
  const float w = std::max(startWidth, endWidth) * widthMultiplier;
  *min = {min->x - w, min->y - w};
  *max = {max->x + w, max->y + w};
  return true;
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::LineRenderer, [](rk::TypeBuilder<rk::LineRenderer>& t) {
  t.Field("positions", &rk::LineRenderer::positions);
  t.Field("useWorldSpace", &rk::LineRenderer::useWorldSpace);
  t.Field("loop", &rk::LineRenderer::loop);
  t.Field("startColor", &rk::LineRenderer::startColor);
  t.Field("endColor", &rk::LineRenderer::endColor);
  t.Field("startWidth", &rk::LineRenderer::startWidth);
  t.Field("endWidth", &rk::LineRenderer::endWidth);
  t.Field("widthMultiplier", &rk::LineRenderer::widthMultiplier);
  t.Field("glow", &rk::LineRenderer::glow);
  t.Field("glowAlpha", &rk::LineRenderer::glowAlpha);
  t.Field("sortOrder", &rk::LineRenderer::sortOrder);
});
