/*
 * Dies once the tagged player comes within reach, reporting a kill to the level goals before its
 * object is destroyed. The player is looked up once, in Start; without one, Update does nothing.
 */
#include "game/level/PracticeTarget.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/LevelGoals.h"

namespace rk::game {

void PracticeTarget::Start() {
  player = FindWithTag("Player");
}

void PracticeTarget::Update() {
  SceneObject* p = player.get();
  if (!p) return;
  const Vec3 a = p->transform().position();
  const Vec3 b = transform().position();
  // Only x and y count, so a difference in depth does not matter.
  if (Length(Vec2{a.x - b.x, a.y - b.y}) < reach) Die();
}

void PracticeTarget::Die() {
  // Keeps a second call on an object already destroyed from counting another kill.
  if (object().IsDestroyed()) return;
  if (countsTowardGoal) {
    SceneObject* goalsObj = FindWithTag("LevelGoals");
    if (LevelGoals* goals = goalsObj ? goalsObj->Get<LevelGoals>() : nullptr) goals->AddKill();
  }
  Destroy(&object());
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::PracticeTarget, [](rk::TypeBuilder<rk::game::PracticeTarget>& t) {
  using rk::game::PracticeTarget;
  t.Field("reach", &PracticeTarget::reach);
  t.Field("countsTowardGoal", &PracticeTarget::countsTowardGoal);
  t.Field("player", &PracticeTarget::player);
  t.Operation("Die", &PracticeTarget::Die);
});
