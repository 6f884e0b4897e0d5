#include "engine/physics/EdgeCollider.h"

#include "engine/core/TypeRegistry.h"

namespace rk {

ShapeGeometry EdgeCollider::Geometry() const {
  ShapeGeometry g;
  g.kind = ShapeKind::Edge;
  g.offset = {offset.x, offset.y};
  g.points.reserve(points.size());
  for (Vec2 p : points) g.points.emplace_back(p.x, p.y);
  return g;
}

RK_REGISTER_COMPONENT(EdgeCollider, [](TypeBuilder<EdgeCollider>& t) {
  t.Base<Collider>();
  t.Field("points", &EdgeCollider::points);
});

}  // namespace rk
