// The ending of the last level: when the rocket comes within 10 units of the exit, the home
// scenery starts to drift with it (the backdrop at 0.3, the Moon at 0.29, the Earth at 0.26
// and the five texts at 0.2 of its movement), the placeholder `FreeCloneDummy` is removed,
// and once the rocket and its clone are both on screen each gets its conversation object.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class LastLevelExit : public Component {
 public:
  Ref<SceneObject> backgroundInstance;
  Ref<SceneObject> moonInstance;
  Ref<SceneObject> earthInstance;
  Ref<SceneObject> text1, text2, text3, text4, text5;
  Ref<SceneObject> cloneInstance;
  Ref<SceneObject> FreeCloneDummy;           // NOLINT(readability-identifier-naming): data name
  Ref<SceneObject> ConversationObject;       // NOLINT(readability-identifier-naming)
  Ref<SceneObject> ConversationObjectClone;  // NOLINT(readability-identifier-naming)
  Ref<SceneObject> player;
  float distanceToPlayer = 0.0f;
  bool sceneryReleased = false;
  bool conversationAttached = false;

  void Start() override;
  void Update() override;
  void CheckWormholeProximity();
  void CheckCloneProximity();

 private:
  static bool OnScreen(const SceneObject& o);
  static void Drift(SceneObject* o, float factor);
};

}  // namespace rk::game
