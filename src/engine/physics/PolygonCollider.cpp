#include "engine/physics/PolygonCollider.h"

#include "engine/core/TypeRegistry.h"

namespace rk {

ShapeGeometry PolygonCollider::Geometry() const {
  ShapeGeometry g;
  g.kind = ShapeKind::Polygon;
  g.offset = {offset.x, offset.y};
  g.points.reserve(points.size());
  for (Vec2 p : points) g.points.emplace_back(p.x, p.y);
  return g;
}

RK_REGISTER_COMPONENT(PolygonCollider, [](TypeBuilder<PolygonCollider>& t) {
  t.Base<Collider>();
  t.Field("points", &PolygonCollider::points);
});

}  // namespace rk
