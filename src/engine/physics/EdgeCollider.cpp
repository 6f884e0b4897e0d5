/*
 * Passes the editable point list to the base class as edge geometry and registers it as a field.
 */
#include "engine/physics/EdgeCollider.h"

#include "engine/core/TypeRegistry.h"

namespace rk {

ShapeGeometry EdgeCollider::Geometry() const {
  return PointGeometry(ShapeKind::Edge, points);
}

RK_REGISTER_COMPONENT(EdgeCollider, [](TypeBuilder<EdgeCollider>& t) {
  t.Base<Collider>();
  t.Field("points", &EdgeCollider::points);
});

}  // namespace rk
