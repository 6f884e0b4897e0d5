// How the autopilot chooses what to go for: the nearest object that counts towards the level
// goal, its distance weighed by kind (hostile craft first, then creatures by their danger,
// then rocks and structures), with the cage of a held captive, a near pick-up or treasure
// rock, a droid arm and a near droid in the running too, and whatever comes near a creature
// to protect fought first. It looks only at the scene's lists of those kinds' components,
// never at the whole scene.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace rk {
class Scene;
class SceneObject;
}  // namespace rk

namespace rk::game {

class TargetPicker {
 public:
  // The best target from `from`, passing over `shunned` (may be null); null when there is
  // none. The creatures to protect are those the previous call found (they move slowly).
  SceneObject* Pick(Scene& scene, Vec2 from, const SceneObject* shunned);

 private:
  // The distance weight of `o` as a target, with the object to aim at (a captive's cage
  // rather than the captive); nothing when `o` is no target.
  std::optional<float> Weigh(SceneObject& o, Vec2 from, SceneObject*& aimAt) const;

  std::vector<Vec2> wards_, nextWards_;
  std::vector<SceneObject*> candidates_;  // reused between calls
};

}  // namespace rk::game
