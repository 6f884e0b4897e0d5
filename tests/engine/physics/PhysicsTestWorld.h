// A bare physics world with helpers to make bodies and colliders, for tests of the layer
// below the components.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace rk::testing {

class PhysicsTestWorld {
 public:
  explicit PhysicsTestWorld(LayerMatrix* matrix = nullptr) : world(matrix) {}

  PhysicsBody& MakeBody(BodyType type, b2Vec2 at, float angle = 0.0f) {
    bodies_.push_back(std::make_unique<PhysicsBody>(world));
    PhysicsBody& b = *bodies_.back();
    b.SetType(type);
    b.Enable(at, angle);
    return b;
  }
  PhysicsShape& AddShape(PhysicsBody& body, const ShapeGeometry& g, int layer = 0,
                         bool trigger = false) {
    shapes_.push_back(std::make_unique<PhysicsShape>(world));
    PhysicsShape& s = *shapes_.back();
    s.SetGeometry(g);
    s.SetLayer(layer);
    s.SetTrigger(trigger);
    s.Attach(&body);
    return s;
  }
  static ShapeGeometry Circle(float r) {
    ShapeGeometry g;
    g.kind = ShapeKind::Circle;
    g.radius = r;
    return g;
  }
  static ShapeGeometry Box(float w, float h) {
    ShapeGeometry g;
    g.kind = ShapeKind::Box;
    g.size = {w, h};
    return g;
  }
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Step(0.02f, 8, 3);
  }
  // Events of one kind for one pair (either order) recorded since the last TakeEvents.
  int Count(PhysicsEventKind kind, const PhysicsShape* a, const PhysicsShape* b) {
    int n = 0;
    for (const PhysicsEvent& e : world.PendingEvents()) {
      if (e.kind == kind && ((e.a == a && e.b == b) || (e.a == b && e.b == a))) ++n;
    }
    return n;
  }
  void Clear() { world.TakeEvents(); }

  PhysicsWorld world;

 private:
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::vector<std::unique_ptr<PhysicsShape>> shapes_;
};

}  // namespace rk::testing
