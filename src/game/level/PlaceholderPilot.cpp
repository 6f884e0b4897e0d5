/*
 * Moves and turns its object each frame, following the input axes or, on autopilot, a goal that
 * HeadingFor picks. The goal is chosen afresh every frame, so the craft turns to the next one as
 * soon as a target is gone.
 */
#include "game/level/PlaceholderPilot.h"

#include <cmath>
#include <limits>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "game/level/LevelGoals.h"
#include "game/level/PracticeTarget.h"

namespace rk::game {

void PlaceholderPilot::Start() {
  autopilot = autopilot || game().options().autopilot;
}

// Writes *target only when it returns true. The end-of-level circle is considered only when no
// active practice target is left.
bool PlaceholderPilot::HeadingFor(Vec2* target) const {
  const Vec2 at = transform().position().xy();
  float best = std::numeric_limits<float>::max();
  bool found = false;
  scene().ForEachObject([&](SceneObject& o) {
    if (!o.ActiveInHierarchy() || !o.Get<PracticeTarget>()) return;
    const Vec2 p = o.transform().position().xy();
    const float d = Length(p - at);
    // Starting from the largest float lets the first target win; at equal distance the one visited
    // first stays.
    if (d < best) best = d, *target = p, found = true;
  });
  if (found) return true;
  SceneObject* goalsObj = FindWithTag("LevelGoals");
  LevelGoals* goals = goalsObj ? goalsObj->Get<LevelGoals>() : nullptr;
  if (goals && goals->endOfLevelCircle) {
    *target = goals->endOfLevelCircle->transform().position().xy();
    return true;
  }
  return false;
}

void PlaceholderPilot::Update() {
  const float dt = game().time().deltaTime();
  Vec2 dir{game().input().GetAxis("Horizontal"), game().input().GetAxis("Vertical")};
  Vec2 target;
  if (autopilot && HeadingFor(&target)) {
    const Vec2 to = target - transform().position().xy();
    const float d = Length(to);
    // Within 0.05 units it counts as arrived and stops, which also avoids dividing by zero. An
    // offset of (3, 4) has length 5 and gives (0.6, 0.8).
    dir = d > 0.05f ? to * (1.0f / d) : Vec2{0, 0};
  }
  // Two full axes give (1, 1), length 1.41, which would be faster diagonally; shorter input is
  // kept, so a half-pushed stick moves at half speed.
  if (Length(dir) > 1.0f) dir = Normalized(dir);
  if (dir.x == 0 && dir.y == 0) return;
  transform().Translate(Vec3{dir.x, dir.y, 0} * (speed * dt));
  // Swapping the arguments measures the angle from the y axis: moving right, (1, 0), gives -90
  // degrees and moving up gives 0.
  transform().SetRotation(-std::atan2(dir.x, dir.y) * 57.29578f);
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::PlaceholderPilot,
                      [](rk::TypeBuilder<rk::game::PlaceholderPilot>& t) {
                        t.Field("speed", &rk::game::PlaceholderPilot::speed);
                        t.Field("autopilot", &rk::game::PlaceholderPilot::autopilot);
                      });
