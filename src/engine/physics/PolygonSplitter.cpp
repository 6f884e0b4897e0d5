/*
 * Turns one outline into convex polygons for Box2D. Split drops near-duplicate corners and makes
 * the winding counter-clockwise, because the cross-product tests that follow read a positive
 * result as a left turn. A strictly convex outline with few enough corners is kept whole; anything
 * else is cut into triangles by ear clipping. Usable filters each piece before it is returned.
 */
#include "engine/physics/PolygonSplitter.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>

namespace rk {

namespace {

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
  return b2Cross(a - o, b - o);
}

// Positive for counter-clockwise: the unit square (0,0), (1,0), (1,1), (0,1) gives 0.5 * (0 + 1 +
// 1 + 0) = 1, and -1 in reverse order.
float SignedArea(const std::vector<b2Vec2>& p) {
  float area = 0.0f;
  for (size_t i = 0; i < p.size(); ++i) area += b2Cross(p[i], p[(i + 1) % p.size()]);
  return 0.5f * area;
}

bool InsideTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

bool PolygonSplitter::IsConvex(const std::vector<b2Vec2>& p) {
  const size_t n = p.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i) {
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0.0f) return false;
  }
  return true;
}

bool PolygonSplitter::Usable(const std::vector<b2Vec2>& p) {
  if (p.size() < 3 || p.size() > b2_maxPolygonVertices) return false;
  const float minEdge = b2_linearSlop;
  for (size_t i = 0; i < p.size(); ++i) {
    if (b2DistanceSquared(p[i], p[(i + 1) % p.size()]) < minEdge * minEdge) return false;
  }
  return SignedArea(p) > minEdge * minEdge;
}

std::vector<std::vector<b2Vec2>> PolygonSplitter::Split(std::vector<b2Vec2> p) {
  std::vector<std::vector<b2Vec2>> pieces;
  // Drop repeated corners, then make the outline counter-clockwise.
  std::vector<b2Vec2> clean;
  for (b2Vec2 v : p) {
    if (clean.empty() || b2DistanceSquared(clean.back(), v) > b2_linearSlop * b2_linearSlop) {
      clean.push_back(v);
    }
  }
  // The loop above compares neighbours only, so an outline closed by repeating its first corner is
  // trimmed here.
  while (clean.size() > 1 &&
         b2DistanceSquared(clean.front(), clean.back()) <= b2_linearSlop * b2_linearSlop) {
    clean.pop_back();
  }
  if (clean.size() < 3) return pieces;
  if (SignedArea(clean) < 0.0f) std::reverse(clean.begin(), clean.end());
  if (IsConvex(clean) && clean.size() <= b2_maxPolygonVertices) {
    if (Usable(clean)) pieces.push_back(clean);
    return pieces;
  }
  // Ear clipping: each ear is a triangle; slivers are skipped.
  std::vector<b2Vec2> ring = clean;
  // Bounds the search: a corner that is no ear only moves i on, so a ring without ears would
  // otherwise loop forever.
  size_t guard = ring.size() * ring.size() + 8;
  size_t i = 0;
  while (ring.size() > 3 && guard-- > 0) {
    const size_t n = ring.size();
    const b2Vec2 a = ring[(i + n - 1) % n], b = ring[i % n], c = ring[(i + 1) % n];
    bool ear = Cross(a, b, c) > 0.0f;
    for (size_t k = 0; ear && k < n; ++k) {
      const b2Vec2 q = ring[k];
      // InsideTriangle counts the border as inside, so the ear's own corners must be skipped, by
      // value.
      if (q == a || q == b || q == c) continue;
      if (InsideTriangle(q, a, b, c)) ear = false;
    }
    if (ear) {
      std::vector<b2Vec2> tri{a, b, c};
      if (Usable(tri)) pieces.push_back(tri);
      ring.erase(ring.begin() + static_cast<long>(i % n));
    } else {
      ++i;
    }
  }
  if (ring.size() == 3 && Usable(ring)) pieces.push_back(ring);
  return pieces;
}

}  // namespace rk
