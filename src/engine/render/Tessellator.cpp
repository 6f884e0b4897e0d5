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
  // Work on a counter-clockwise index ring.
  std::vector<int> ring(n);
  std::iota(ring.begin(), ring.end(), 0);
  if (SignedArea(points) < 0) std::reverse(ring.begin(), ring.end());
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
    const float half = 0.5f * (startWidth + (endWidth - startWidth) * t) * scale;
    const Color col = Mix(startColor, endColor, t);
    mesh.AddVertex(points[i] + normal * half, col);
    mesh.AddVertex(points[i] - normal * half, col);
  }
  for (std::size_t k = 0; k + 1 < count; ++k) {
    const int a = base + static_cast<int>(2 * k);
    mesh.AddTriangle(a, a + 1, a + 3);
    mesh.AddTriangle(a, a + 3, a + 2);
  }
}

}  // namespace rk
