// Base of the collider components. A collider joins the nearest Body on its object or an
// ancestor; without one it is static (it gets a static body of its own at its object's pose).
// Its shape follows the object's scale (z ignored), its layer is the object's layer, and
// field changes take effect before the next step; rebuilding for a new scale or shape never
// reports contacts again for pairs that keep touching.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace rk {

class Body;
class SceneObject;

class Collider : public Component {
 public:
  Vec2 offset{0.0f, 0.0f};
  bool isTrigger = false;
  float density = 1.0f;
  float friction = 0.4f;
  float bounciness = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLayerChanged() override;
  // A surviving object's collider leaves the old scene's world and joins the new one.
  void OnSceneMove(bool arrived) override;

  // Switches between solid and trigger; touching pairs end and begin again in the new kind.
  void SetTrigger(bool trigger);
  // The Body this collider moves with (on its object or an ancestor), or null.
  Body* attachedBody() const { return attached_; }
  PhysicsShape* shape() { return shape_.get(); }
  const PhysicsShape* shape() const { return shape_.get(); }
  bool Live() const { return shape_ != nullptr && shape_->Live(); }

  // Finds its body again (a Body appeared, left or the hierarchy changed).
  void Reattach();
  // Applies field, layer, scale and placement changes; called by the world before a step.
  void SyncShape();

 protected:
  virtual ShapeGeometry Geometry() const = 0;
  // Geometry of a shape given by points in local space (polygons and edge chains).
  ShapeGeometry PointGeometry(ShapeKind kind, const std::vector<Vec2>& points) const;

 private:
  ShapePlacement ComputePlacement() const;
  Body* FindBody() const;
  void PlaceHolder();

  std::unique_ptr<PhysicsShape> shape_;
  std::unique_ptr<PhysicsBody> holder_;  // static body when no Body is above
  Body* attached_ = nullptr;
  bool live_ = false;
};

}  // namespace rk
