// The goals of one level on the scene object "LevelGoals" (also tagged "LevelGoals"):
// counts kills and credits, watches for the goals (kills, and the end-of-level circle where
// the level has one), measures the completion time, pays credits plus the time bonus, books
// the completion in the game state and hands the results to the level screen. It also
// samples the frame-rate monitor every 3 s of game time into the game state.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::game {

class GameStatus;

class LevelGoals : public rk::Component {
 public:
  // ---- level design ----
  bool destroyAllBool = true;
  std::string destroyAllText = "enemies";
  int killsRequired = 0;
  Ref<SceneObject> endOfLevelCircle;
  std::string optionalSecondGoal;
  std::string nameOfNextLevel;
  int levelCreditsCurrent = 0;
  // ---- play ----
  int currentKills = 0;
  float startTime = 0;
  float completionTime = 0;
  bool endOfLevelCircleHit = true;
  // Set by a level's own closing scene (the last level's fade): the goals stay unmet until it
  // has played and lifts the hold.
  bool holdForEnding = false;
  Ref<SceneObject> player;
  Ref<GameStatus> gsX;
  // The object carrying the frame-rate monitor ("QualityCalculations"); its `FPSDisplay`
  // is read by registered field names.
  Ref<SceneObject> fpsdX;

  // Distance (in the plane) within which the player counts as having reached the circle.
  static constexpr float kCircleReach = 3.0f;

  void OnCreate() override;
  void Start() override;

  void AddKill();
  void CheckLevelGoals();
  void FinishLevel();
  void CheckQuality();

  // True once the goals were met and the completion time recorded (the level is won; the
  // death dialog no longer applies).
  bool GoalsMet() const { return goalsMet_; }

  // The time bonus for a completion: 1 up to the norm time, falling to 0 at twice it,
  // times the kills and the square root of the norm time in minutes; rounded half to even.
  static int TimeBonus(float completionTime, float normTime, int kills);

 private:
  bool HasCircle() const { return static_cast<bool>(endOfLevelCircle); }
  bool goalsMet_ = false;
};

}  // namespace rk::game
