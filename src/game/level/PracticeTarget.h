// A simple destructible target for levels whose enemies are not placed yet: it is destroyed
// when the player flies within `reach` of it (or by its `Die` operation) and then counts a
// kill on the object tagged "LevelGoals".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::game {

class PracticeTarget : public rk::Component {
 public:
  float reach = 1.5f;
  bool countsTowardGoal = true;
  Ref<SceneObject> player;

  void Start() override;
  void Update() override;
  void Die();
};

}  // namespace rk::game
