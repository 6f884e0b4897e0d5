/*
 * Describes the box by its offset and full size, unscaled, because the object's scale travels
 * separately in the collider's placement.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeRegistry.h"

namespace rk {

ShapeGeometry BoxCollider::Geometry() const {
  ShapeGeometry g;
  g.kind = ShapeKind::Box;
  g.offset = {offset.x, offset.y};
  g.size = {size.x, size.y};
  return g;
}

RK_REGISTER_COMPONENT(BoxCollider, [](TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>();
  t.Field("size", &BoxCollider::size);
});

}  // namespace rk
