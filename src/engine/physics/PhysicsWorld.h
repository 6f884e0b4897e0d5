// Placeholder until the physics world lands: the frame loop's interface only.
#pragma once

namespace rk {

class Scene;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene&) {}
  void Step(float, int, int) {}
  void DispatchCallbacks() {}
};

}  // namespace rk
