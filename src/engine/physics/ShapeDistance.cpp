/*
 * Measures every pair of fixture children of two shapes and keeps the smallest signed distance.
 * b2Distance runs on the bare cores without radii, and circle radii are subtracted afterwards.
 * When the cores touch or the result is negative, OverlapSeparation builds the contact manifold
 * for that pair and supplies the depth. Chains take part as single edges, copied into scratch
 * shapes that must live until the pair is measured.
 */
#include "engine/physics/ShapeDistance.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <limits>

#include "engine/physics/PhysicsShape.h"

namespace rk {

namespace {

// Box2D polygons and edges carry a thin skin (their radius); circles' radius is their
// surface. Distances here are between true surfaces, so only circle radii count.
float SurfaceRadius(const b2Shape& s) {
  return s.GetType() == b2Shape::e_circle ? s.m_radius : 0.0f;
}

// Smallest manifold separation of two overlapping convex pieces (circle, polygon or edge),
// measured between true surfaces.
float OverlapSeparation(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                        const b2Transform& xb) {
  b2Manifold m;
  m.pointCount = 0;
  using S = b2Shape;
  const b2Shape* pa = &a;
  const b2Shape* pb = &b;
  b2Transform qa = xa, qb = xb;
  // Box2D's routines take (edge|polygon|circle, circle) or (edge|polygon, polygon) orders.
  auto rank = [](S::Type t) { return t == S::e_edge ? 0 : t == S::e_polygon ? 1 : 2; };
  // Shapes and transforms are swapped together so they stay paired: a circle (2) against a polygon
  // (1) becomes polygon first. The separation is the same either way round.
  if (rank(b.GetType()) < rank(a.GetType())) {
    std::swap(pa, pb);
    std::swap(qa, qb);
  }
  const auto ka = pa->GetType(), kb = pb->GetType();
  if (ka == S::e_circle && kb == S::e_circle) {
    b2CollideCircles(&m, static_cast<const b2CircleShape*>(pa), qa,
                     static_cast<const b2CircleShape*>(pb), qb);
  } else if (ka == S::e_polygon && kb == S::e_circle) {
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(pa), qa,
                              static_cast<const b2CircleShape*>(pb), qb);
  } else if (ka == S::e_polygon && kb == S::e_polygon) {
    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(pa), qa,
                      static_cast<const b2PolygonShape*>(pb), qb);
  } else if (ka == S::e_edge && kb == S::e_circle) {
    b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(pa), qa,
                           static_cast<const b2CircleShape*>(pb), qb);
  } else if (ka == S::e_edge && kb == S::e_polygon) {
    b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(pa), qa,
                            static_cast<const b2PolygonShape*>(pb), qb);
  }
  // Two edges match no branch above and leave the count at 0; the caller's own value then stands
  // if it is negative.
  if (m.pointCount == 0) return 0.0f;
  b2WorldManifold wm;
  wm.Initialize(&m, qa, pa->m_radius, qb, pb->m_radius);
  float sep = wm.separations[0];
  for (int i = 1; i < m.pointCount; ++i) sep = std::min(sep, wm.separations[i]);
  // Manifold separations are between skinned surfaces; add the skins back.
  sep += (pa->m_radius - SurfaceRadius(*pa)) + (pb->m_radius - SurfaceRadius(*pb));
  // Two polygons with a radius of 0.01 each and a separation of -0.05 come to -0.03. When only the
  // skins overlap, the sum is positive and is cut to 0.
  return std::min(sep, 0.0f);
}

// Edge chains are measured child by child as single edges.
const b2Shape& Child(const b2Shape& s, int32 child, b2EdgeShape& scratch) {
  if (s.GetType() != b2Shape::e_chain) return s;
  static_cast<const b2ChainShape&>(s).GetChildEdge(&scratch, child);
  return scratch;
}

}  // namespace

std::optional<float> ShapeDistance::Between(const PhysicsShape& a, const PhysicsShape& b) {
  if (!a.Live() || !b.Live()) return std::nullopt;
  float best = std::numeric_limits<float>::infinity();
  for (const b2Fixture* fa : a.Fixtures()) {
    const b2Transform& xa = fa->GetBody()->GetTransform();
    for (const b2Fixture* fb : b.Fixtures()) {
      const b2Transform& xb = fb->GetBody()->GetTransform();
      for (int32 ca = 0; ca < fa->GetShape()->GetChildCount(); ++ca) {
        for (int32 cb = 0; cb < fb->GetShape()->GetChildCount(); ++cb) {
          b2EdgeShape ea, eb;
          const b2Shape& sa = Child(*fa->GetShape(), ca, ea);
          const b2Shape& sb = Child(*fb->GetShape(), cb, eb);
          b2DistanceInput in;
          in.proxyA.Set(&sa, 0);
          in.proxyB.Set(&sb, 0);
          in.transformA = xa;
          in.transformB = xb;
          in.useRadii = false;
          b2SimplexCache cache;
          // b2Distance reads the cache as a starting simplex, so the count must be 0 for a fresh
          // pair.
          cache.count = 0;
          b2DistanceOutput out;
          b2Distance(&out, &cache, &in);
          // Two circles of radius 1 with centres 3 apart give 3 - 1 - 1 = 1; at 1.5 apart they
          // give -0.5 and go on to the manifold.
          float d = out.distance - SurfaceRadius(sa) - SurfaceRadius(sb);
          // Overlapping cores report about 0 whatever the depth, hence the tolerance; a negative d
          // covers circles whose centre is still outside the other shape.
          if (out.distance <= 10.0f * b2_epsilon || d < 0.0f) {
            d = std::min(d, OverlapSeparation(sa, xa, sb, xb));
          }
          best = std::min(best, d);
        }
      }
    }
  }
  // Still infinite when either shape has no fixtures to pair.
  if (best == std::numeric_limits<float>::infinity()) return std::nullopt;
  return best;
}

}  // namespace rk
