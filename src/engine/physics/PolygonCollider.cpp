/*
 * Hands `points` to the shared collider code as a polygon outline and registers the list as a
 * loadable field.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/core/TypeRegistry.h"

namespace rk {

ShapeGeometry PolygonCollider::Geometry() const {
  return PointGeometry(ShapeKind::Polygon, points);
}

RK_REGISTER_COMPONENT(PolygonCollider, [](TypeBuilder<PolygonCollider>& t) {
  t.Base<Collider>();
  t.Field("points", &PolygonCollider::points);
});

}  // namespace rk
