/*
 * Each frame picks a goal, compares the velocity wanted towards it with the body's present one,
 * and feeds the difference to the input state as stick deflection under its own source name.
 * Without a goal or a body the stick is centred.
 */
#include "game/player/FlightAutopilot.h"

#include <limits>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "game/level/LevelGoals.h"
#include "game/level/PracticeTarget.h"

namespace rk::game {

namespace {
constexpr const char* kSource = "autopilot";
}

void FlightAutopilot::Start() {
  autopilot = autopilot || game().options().autopilot;
}

// Centres the stick, since the last deflection would otherwise stay set in the input state once
// updates stop.
void FlightAutopilot::OnDisable() {
  Feed({});
}

void FlightAutopilot::Feed(Vec2 stick) {
  InputState& in = game().input();
  in.SetAxisSource("Horizontal", kSource, stick.x);
  in.SetAxisSource("Vertical", kSource, stick.y);
}

// Writes the goal and returns true, or returns false with it untouched. Targets and hostile craft
// take precedence over the end circle at whatever distance.
bool FlightAutopilot::Goal(Vec2* goal) const {
  const Vec2 at = transform().position().xy();
  const int hostile = game().LayerByName("HostileLife");
  float best = std::numeric_limits<float>::max();
  bool found = false;
  scene().ForEachObject([&](SceneObject& o) {
    if (!o.ActiveInHierarchy() || (!o.Get<PracticeTarget>() && o.layer() != hostile)) return;
    const Vec2 p = o.transform().position().xy();
    const float d = Length(p - at);
    if (d < best) best = d, *goal = p, found = true;
  });
  if (found) return true;
  SceneObject* goalsObj = FindWithTag("LevelGoals");
  LevelGoals* goals = goalsObj ? goalsObj->Get<LevelGoals>() : nullptr;
  if (goals && goals->endOfLevelCircle) {
    *goal = goals->endOfLevelCircle->transform().position().xy();
    return true;
  }
  return false;
}

void FlightAutopilot::Update() {
  if (!autopilot) return;
  Vec2 goal;
  Body* body = object().Get<Body>();
  if (!body || !Goal(&goal)) {
    Feed({});
    return;
  }
  // Steer the velocity towards one that reaches the goal and slows down near it.
  const Vec2 to = goal - transform().position().xy();
  const float d = Length(to);
  // At cruise speed 10, slowing begins within about 8.3 units; at 5 units the wanted speed is 6.
  const Vec2 wanted = Normalized(to) * std::min(cruiseSpeed, d * 1.2f);
  const Vec2 correction = wanted - body->Velocity();
  const float need = Length(correction);
  if (need < 0.2f) {
    Feed({});
    return;
  }
  // Deflection grows with the velocity error: an error of 1.5 gives 0.8, and from 2.7 upwards it
  // is full.
  Feed(Normalized(correction) * Clamp(0.55f + need / 6.0f, 0.55f, 1.0f));
}

RK_REGISTER_COMPONENT(FlightAutopilot, [](TypeBuilder<FlightAutopilot>& t) {
  t.Field("autopilot", &FlightAutopilot::autopilot);
  t.Field("cruiseSpeed", &FlightAutopilot::cruiseSpeed);
});

}  // namespace rk::game
