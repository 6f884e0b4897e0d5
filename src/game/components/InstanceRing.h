// A fixed-capacity pool of instances of one template, kept by one component in four of its
// own fields (`<x>InstanceMax`, `<x>InstanceI`, `<x>InstanceJ`, `<x>InstanceList`). The ring
// is a view over those fields, so the owner keeps them as registered data.
//
// Effect ring: each use creates an instance while fewer than Max exist (linked to the owner
// by DestroyIfHostIsDead), then moves the instance of slot J to the wanted position and plays
// its emitter, and advances J. Destroyed slots keep their place and pass their turns.
// Projectile ring: while fewer than Max exist each shot gets a new instance and J stays;
// once full, each shot re-activates the instance of slot J and advances J.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"

namespace rk {
class Component;
class SceneObject;
}  // namespace rk

namespace rk::game {

class InstanceRing {
 public:
  InstanceRing(int& max, int& created, int& next, std::vector<Ref<SceneObject>>& list)
      : max_(max), created_(created), next_(next), list_(list) {}

  // One effect step at `position`. `activate` re-activates a slot first (rings whose
  // instances are deactivated between uses). Returns the instance played, or null.
  SceneObject* PlayEffect(Component& owner, const TemplateRef& prefab, Vec3 position,
                          bool activate);
  // One projectile step: a new instance (created active at the pose) or the re-activated
  // instance of slot J placed at the pose. Null when the slot's instance is gone.
  SceneObject* NextProjectile(Component& owner, const TemplateRef& prefab, Vec3 position,
                              float rotation, bool* reused = nullptr);

 private:
  SceneObject* Create(Component& owner, const TemplateRef& prefab, Vec3 position, float rotation);
  void Advance();

  int& max_;
  int& created_;
  int& next_;
  std::vector<Ref<SceneObject>>& list_;
};

}  // namespace rk::game
