// Lets a far craft (or creature) sleep until the rocket comes near: shortly after it is
// created it becomes a child of its sleeper and deactivates it; once a second it checks the
// distance to the rocket and, within 60 units or once someone else (a group leader) has
// activated the sleeper, wakes the sleeper, calls `StartPublic` on the component named by
// `componentToCall` and removes itself. A sleeper that is gone ends it at once.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace rk::game {

class WakeUpObject : public Component {
 public:
  Ref<SceneObject> objectToWakeUp;
  std::string componentToCall;  // "FlightPatterns" or "GlobuleMovement"

  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;

  static constexpr float kWakeDistance = 60.0f;

  void Start() override;
  void DeactivateObject();
  void CheckPlayerDistance();

  // Puts `sleeper` to sleep under a new instance of `prefab` (which must carry this
  // component); returns false when the instance could not be made.
  static bool PutToSleep(Component& sleeperComponent, const TemplateRef& prefab,
                         const std::string& componentName);

 private:
  bool CalledByLeader(const SceneObject& sleeper) const;
  static void SetHealthBarActive(SceneObject& sleeper, bool active);
  void Wake(SceneObject& sleeper);
};

}  // namespace rk::game
