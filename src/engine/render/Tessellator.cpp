#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rk {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Vec2 Perp(Vec2 d) {
  return {-d.y, d.x};
}

Vec2 Unit(Vec2 d) {
  const float l = std::sqrt(d.x * d.x + d.y * d.y);
  return l > 1e-12f ? Vec2{d.x / l, d.y / l} : Vec2{0, 0};
}

// Outward normals of a closed outline, lengthened by the mitre so that moving every vertex
// along its normal moves each edge by the same distance (limited at sharp corners).
std::vector<Vec2> MitreNormals(std::span<const Vec2> p, bool counterClockwise) {
  const std::size_t n = p.size();
  std::vector<Vec2> out(n);
  const float side = counterClockwise ? 1.0f : -1.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 e0 = Unit(p[i] - p[(i + n - 1) % n]), e1 = Unit(p[(i + 1) % n] - p[i]);
    const Vec2 n0{side * e0.y, -side * e0.x}, n1{side * e1.y, -side * e1.x};
    Vec2 m = Unit(n0 + n1);
    if (LengthSquared(m) == 0) m = LengthSquared(n1) > 0 ? n1 : n0;
    const float c = Dot(m, LengthSquared(n1) > 0 ? n1 : n0);
    out[i] = m * (1.0f / std::max(c, 0.35f));
  }
  return out;
}

Color Transparent(Color c) {
  c.a = 0;
  return c;
}

// The fringe around a closed ring of vertices already in the mesh: each ring vertex moves
// half the fringe inwards and a transparent copy sits half the fringe outside, with a strip of
// triangles between them.
void AddFringe(Mesh& mesh, std::span<const int> ring, std::span<const Vec2> normals) {
  const std::size_t n = ring.size();
  const int outer = static_cast<int>(mesh.points.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int v = ring[i];
    const Vec2 p = mesh.points[static_cast<std::size_t>(v)];
    const Color c = mesh.colors[static_cast<std::size_t>(v)];
    if (mesh.feathers.size() < mesh.points.size()) mesh.feathers.resize(mesh.points.size());
    mesh.feathers[static_cast<std::size_t>(v)] = Feather{normals[i], -0.5f * Tessellator::kFringe};
    mesh.AddVertex(p, Transparent(c), Feather{normals[i], 0.5f * Tessellator::kFringe});
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const int oi = outer + static_cast<int>(i), oj = outer + static_cast<int>(j);
    mesh.AddTriangle(ring[i], ring[j], oj);
    mesh.AddTriangle(ring[i], oj, oi);
  }
}

}  // namespace

float Tessellator::SignedArea(std::span<const Vec2> p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

void Tessellator::Polygon(Mesh& mesh, std::span<const Vec2> points, Color color) {
  const std::size_t n = points.size();
  if (n < 3) return;
  const int base = static_cast<int>(mesh.points.size());
  for (Vec2 p : points) mesh.AddVertex(p, color);
  const bool ccw = SignedArea(points) >= 0;
  // Work on a counter-clockwise index ring.
  std::vector<int> ring(n);
  std::iota(ring.begin(), ring.end(), 0);
  if (!ccw) std::reverse(ring.begin(), ring.end());
  std::size_t guard = 0;
  while (ring.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                ic = ring[(i + 1) % ring.size()];
      const Vec2 a = points[static_cast<std::size_t>(ia)], b = points[static_cast<std::size_t>(ib)],
                 c = points[static_cast<std::size_t>(ic)];
      if (Cross(a, b, c) <= 0) continue;  // reflex or degenerate corner
      bool ear = true;
      for (int k : ring) {
        if (k == ia || k == ib || k == ic) continue;
        if (InTriangle(points[static_cast<std::size_t>(k)], a, b, c)) {
          ear = false;
          break;
        }
      }
      if (!ear) continue;
      mesh.AddTriangle(base + ia, base + ib, base + ic);
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-intersecting input: fall back to a fan for the rest
  }
  for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
    mesh.AddTriangle(base + ring[0], base + ring[i], base + ring[i + 1]);
  }
  std::vector<int> outline(n);
  std::iota(outline.begin(), outline.end(), base);
  AddFringe(mesh, outline, MitreNormals(points, ccw));
}

std::vector<Vec2> Tessellator::CirclePoints(Vec2 center, float radius, int segments) {
  segments = std::max(3, segments);
  std::vector<Vec2> pts;
  pts.reserve(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
  }
  return pts;
}

void Tessellator::Circle(Mesh& mesh, Vec2 center, float radius, Color color, int segments) {
  const auto pts = CirclePoints(center, radius, segments);
  const int c = mesh.AddVertex(center, color);
  const int first = static_cast<int>(mesh.points.size());
  for (Vec2 p : pts) mesh.AddVertex(p, color);
  const int n = static_cast<int>(pts.size());
  for (int i = 0; i < n; ++i) mesh.AddTriangle(c, first + i, first + (i + 1) % n);
  if (radius <= 0) return;
  std::vector<int> ring(pts.size());
  std::iota(ring.begin(), ring.end(), first);
  std::vector<Vec2> normals;
  normals.reserve(pts.size());
  // The rim's normals point out from the centre, lengthened like a regular polygon's mitre.
  const float mitre = 1.0f / std::cos(3.14159265f / static_cast<float>(pts.size()));
  for (Vec2 p : pts) normals.push_back((p - center) * (mitre / radius));
  AddFringe(mesh, ring, normals);
}

void Tessellator::Halo(Mesh& mesh, std::span<const Vec2> outline, Vec2 center, float spread,
                       Color color) {
  const std::size_t n = outline.size();
  if (n < 3 || spread <= 0) return;
  // Rings from the outline outwards: scale about the centre and alpha.
  constexpr float kRings[][2] = {{0.0f, 1.0f}, {0.3f, 0.35f}, {1.0f, 0.0f}};
  const int c = mesh.AddVertex(center, color);
  const int first = static_cast<int>(mesh.points.size());
  for (const auto& ring : kRings) {
    Color col = color;
    col.a *= ring[1];
    for (Vec2 p : outline) mesh.AddVertex(center + (p - center) * (1.0f + spread * ring[0]), col);
  }
  const int ni = static_cast<int>(n);
  for (int i = 0; i < ni; ++i) mesh.AddTriangle(c, first + i, first + (i + 1) % ni);
  for (int r = 0; r + 1 < 3; ++r) {
    const int a = first + r * ni, b = a + ni;
    for (int i = 0; i < ni; ++i) {
      const int j = (i + 1) % ni;
      mesh.AddTriangle(a + i, a + j, b + j);
      mesh.AddTriangle(a + i, b + j, b + i);
    }
  }
}

void Tessellator::Stroke(Mesh& mesh, std::span<const Vec2> points, bool closed, float startWidth,
                         float endWidth, Color startColor, Color endColor) {
  const std::size_t n = points.size();
  if (n < 2) return;
  // Length fractions along the line for width and colour interpolation.
  std::vector<float> along(n + 1, 0.0f);
  const std::size_t segs = closed ? n : n - 1;
  for (std::size_t i = 0; i < segs; ++i) {
    const Vec2 d = points[(i + 1) % n] - points[i];
    along[i + 1] = along[i] + std::sqrt(d.x * d.x + d.y * d.y);
  }
  const float total = along[segs] > 0 ? along[segs] : 1.0f;
  const int base = static_cast<int>(mesh.points.size());
  const std::size_t count = closed ? n + 1 : n;  // a closed stroke repeats its first point
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t i = k % n;
    const bool hasPrev = closed || k > 0, hasNext = closed || k + 1 < n;
    const Vec2 dPrev = hasPrev ? Unit(points[i] - points[(i + n - 1) % n]) : Vec2{};
    const Vec2 dNext = hasNext ? Unit(points[(i + 1) % n] - points[i]) : Vec2{};
    Vec2 normal = Perp(Unit(dPrev + dNext));
    // Mitre: stretch the offset so both segments keep their width, limited at sharp turns.
    float scale = 1.0f;
    if (hasPrev && hasNext) {
      const float c = Dot(normal, Perp(dNext));
      scale = 1.0f / std::max(c, 0.25f);
    }
    if (normal.x == 0 && normal.y == 0) normal = Perp(hasNext ? dNext : dPrev);
    const float t = (closed && k == n) ? 1.0f : along[k] / total;
    const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
    const Color col = Mix(startColor, endColor, t);
    const Vec2 side = normal * scale;
    const Vec2 left = points[i] + side * half, right = points[i] - side * half;
    // Lanes across the stroke: outer fringe, core edge, core edge, outer fringe.
    mesh.AddVertex(left, Transparent(col), Feather{side, 0.5f * kFringe, half});
    mesh.AddVertex(left, col, Feather{side, -0.5f * kFringe, half});
    mesh.AddVertex(right, col, Feather{-side, -0.5f * kFringe, half});
    mesh.AddVertex(right, Transparent(col), Feather{-side, 0.5f * kFringe, half});
  }
  for (std::size_t k = 0; k + 1 < count; ++k) {
    const int a = base + static_cast<int>(4 * k), b = a + 4;
    for (int lane = 0; lane < 3; ++lane) {
      mesh.AddTriangle(a + lane, a + lane + 1, b + lane + 1);
      mesh.AddTriangle(a + lane, b + lane + 1, b + lane);
    }
  }
}

void Tessellator::SoftStroke(Mesh& mesh, std::span<const Vec2> points, bool closed, float width,
                             Color startColor, Color endColor) {
  // A plain stroke's lanes (outer, edge, edge, outer) with both edges pulled onto the centre
  // line and the outer vertices at the stroke's edge: two gradients back to back.
  Mesh soft;
  Stroke(soft, points, closed, width, width, startColor, endColor);
  for (std::size_t k = 0; k + 3 < soft.points.size(); k += 4) {
    const Vec2 mid = (soft.points[k + 1] + soft.points[k + 2]) * 0.5f;
    soft.points[k + 1] = soft.points[k + 2] = mid;
  }
  soft.feathers.clear();
  mesh.Append(soft);
}

}  // namespace rk
