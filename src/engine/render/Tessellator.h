#pragma once
// Turns vector shapes into triangles: filled polygons (convex or not), circles, and strokes
// along polylines with widths and colours interpolated from start to end. Every edge gets a
// feathered fringe (transparent outer vertices that the draw moves about a pixel outwards),
// so shapes are anti-aliased in every backend without multisampling.
#include <span>

#include "engine/render/Mesh.h"

namespace rk {

class Tessellator {
 public:
  // Width in screen pixels over which every edge fades out (half inside, half outside).
  static constexpr float kFringe = 1.0f;
  // Simple polygon in either winding, by ear clipping. Fewer than 3 points add nothing.
  static void Polygon(Mesh& mesh, std::span<const Vec2> points, Color color);
  static void Circle(Mesh& mesh, Vec2 center, float radius, Color color, int segments = 32);
  // Stroke of `width` centred on the line; widths and colours run from start to end along
  // the length. `closed` joins the last point back to the first.
  static void Stroke(Mesh& mesh, std::span<const Vec2> points, bool closed, float startWidth,
                     float endWidth, Color startColor, Color endColor);
  // A soft halo about a closed outline for additive drawing: `color` over the shape, fading
  // to nothing at the outline scaled by 1 + `spread` about `center` (quickly at first, so
  // it reads as light rather than a disc).
  static void Halo(Mesh& mesh, std::span<const Vec2> outline, Vec2 center, float spread,
                   Color color);
  // A stroke for additive halos: its colour along the centre line fading to nothing at
  // both edges.
  static void SoftStroke(Mesh& mesh, std::span<const Vec2> points, bool closed, float width,
                         Color startColor, Color endColor);
  // Points of a regular polygon approximating a circle, counter-clockwise from +x.
  static std::vector<Vec2> CirclePoints(Vec2 center, float radius, int segments);
  // Signed area (positive counter-clockwise).
  static float SignedArea(std::span<const Vec2> points);
};

}  // namespace rk
