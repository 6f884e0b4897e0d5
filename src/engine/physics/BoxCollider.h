// An axis-aligned box in the object's frame, `size` being full width and height.
#pragma once

#include "engine/physics/Collider.h"

namespace rk {

class BoxCollider : public Collider {
 public:
  Vec2 size{1.0f, 1.0f};

 protected:
  ShapeGeometry Geometry() const override;
};

}  // namespace rk
