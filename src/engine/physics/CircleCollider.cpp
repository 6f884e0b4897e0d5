/*
 * Describes the circle by its offset and unscaled radius; Collider::SyncShape compares this with
 * the current shape and replaces it on a difference.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/core/TypeRegistry.h"

namespace rk {

ShapeGeometry CircleCollider::Geometry() const {
  ShapeGeometry g;
  g.kind = ShapeKind::Circle;
  g.offset = {offset.x, offset.y};
  g.radius = radius;
  return g;
}

RK_REGISTER_COMPONENT(CircleCollider, [](TypeBuilder<CircleCollider>& t) {
  t.Base<Collider>();
  t.Field("radius", &CircleCollider::radius);
});

}  // namespace rk
