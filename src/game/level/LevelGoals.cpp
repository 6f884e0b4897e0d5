#include "game/level/LevelGoals.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/level/LevelEvents.h"
#include "game/level/ManageCanvasObjects.h"
#include "game/quality/FPSDisplay.h"
#include "game/state/GameStatus.h"
#include "game/state/SaturatingAdd.h"

namespace rk::game {
namespace {

constexpr float kCheckInterval = 0.2f;
constexpr float kFinishDelay = 1.5f;
constexpr float kFinishDelayWithCircle = 0.5f;
constexpr float kQualityInterval = 3.0f;

float Now(const Component& c) {
  return static_cast<float>(c.game().time().time());
}

const std::string& ActiveScene(const Component& c) {
  return c.game().scenes().activeSceneName();
}

}  // namespace

void LevelGoals::OnCreate() {
  SceneObject* gs = Find("GameStatus");
  gsX = gs ? gs->Get<GameStatus>() : nullptr;
  // A level scene preloaded for one level while the player picked another switches to the
  // right one as soon as it appears.
  if (gsX && !gsX->overrideSceneLoad.empty()) {
    const std::string target = gsX->overrideSceneLoad;
    gsX->overrideSceneLoad.clear();
    // The engine applies the switch once this scene's activation is complete.
    game().scenes().LoadScene(target);
  }
}

void LevelGoals::Start() {
  fpsdX = Find("QualityCalculations");
  // The level clock starts one second of game time later: the start countdown runs at time
  // scale 0.3 for about 3.4 real seconds.
  startTime = Now(*this) + 1.0f;
  if (HasCircle()) endOfLevelCircleHit = false;
  player = FindWithTag("Player");
  CheckLevelGoals();
  Schedule("CheckQuality", kQualityInterval);
}

void LevelGoals::AddKill() {
  ++currentKills;
}

void LevelGoals::CheckLevelGoals() {
  SceneObject* p = player.get();
  if (!p) return;  // the death dialog takes over; no further checks
  if (SceneObject* circle = endOfLevelCircle.get()) {
    const Vec3 a = p->transform().position();
    const Vec3 b = circle->transform().position();
    endOfLevelCircleHit = Length(Vec2{a.x - b.x, a.y - b.y}) < kCircleReach;
  }
  if (holdForEnding || currentKills < killsRequired || !endOfLevelCircleHit) {
    Schedule("CheckLevelGoals", kCheckInterval);
    return;
  }
  // Goals met before the level clock started (a level with nothing to do) count as 0 s: a
  // negative time would become a best time that nothing can beat.
  completionTime = std::max(0.0f, Now(*this) - startTime);
  goalsMet_ = true;
  LevelEvents::Of(game()).Add(game(), "goalsMet",
                              {{"completionTime", completionTime}, {"kills", currentKills}});
  Schedule("FinishLevel", HasCircle() ? kFinishDelayWithCircle : kFinishDelay);
}

int LevelGoals::TimeBonus(float completionTime, float normTime, int kills) {
  if (!(normTime > 0.0f)) return 0;  // no norm time: no bonus (and no division by zero)
  float r = 1.0f - (completionTime - normTime) / normTime;
  r = std::max(r, 0.0f);
  const float f = std::min(r * r, 1.0f);
  const float b = std::sqrt(normTime / 60.0f) * (f * static_cast<float>(kills));
  return static_cast<int>(std::nearbyint(b));  // default rounding: halves to even
}

void LevelGoals::FinishLevel() {
  const std::string level = ActiveScene(*this);
  int bonus = 0;
  if (GameStatus* gs = gsX.get()) {
    gs->AddCompletedLevel(level, completionTime);
    gs->AddNextLevel(nameOfNextLevel);
    bonus = TimeBonus(completionTime, gs->GetNormTime(level), currentKills);
    // A balance near the integer limit stays there rather than wrapping to a debt.
    gs->creditCurrent = SaturatingAdd(SaturatingAdd(gs->creditCurrent, levelCreditsCurrent), bonus);
    gs->SaveGame();
  }
  LevelEvents::Of(game()).Add(game(), "levelCompleted",
                              {{"completionTime", completionTime},
                               {"levelCredits", levelCreditsCurrent},
                               {"timeBonus", bonus},
                               {"nextLevel", nameOfNextLevel}});
  SceneObject* canvasObj = Find("LevelCanvas");
  if (auto* canvas = canvasObj ? canvasObj->Get<ManageCanvasObjects>() : nullptr) {
    canvas->inputCompletedTime = completionTime;
    canvas->inputNewCredits = levelCreditsCurrent;
    canvas->inputTimeBonus = static_cast<float>(bonus);
    canvas->ShowLevelCompletedDialog();
  }
}

void LevelGoals::CheckQuality() {
  Schedule("CheckQuality", kQualityInterval);
  SceneObject* monitorObj = fpsdX.get();
  const FPSDisplay* monitor = monitorObj ? monitorObj->Get<FPSDisplay>() : nullptr;
  GameStatus* gs = gsX.get();
  if (!monitor || !gs) return;
  if (monitor->fpsFullList.empty()) return;  // nothing sampled yet
  // The 1st, 10th and 50th percentile of every frame's rate since the level started.
  const size_t k = monitor->fpsFullList.size() / 100;
  const int p1 = monitor->FullListRank(k);
  const int p10 = monitor->FullListRank(k * 10);
  const int p50 = monitor->FullListRank(k * 50);
  const double fpsObs = monitor->fps_observations;
  const double objObs = monitor->objects_observations;
  const int meanFps =
      fpsObs > 0 ? static_cast<int>(static_cast<double>(monitor->fps_total) / fpsObs) : 0;
  const int meanObjects =
      objObs > 0 ? static_cast<int>(static_cast<double>(monitor->objects_total) / objObs) : 0;
  // Only normal play is sampled: not the countdown, slow motion or a pause.
  if (game().time().timeScale() < 1.0f) return;
  gs->WriteDebugData(gs->ReturnLevelIndex(ActiveScene(*this)), p1, p10, p50, meanFps, meanObjects,
                     game().quality().level());
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::LevelGoals, [](rk::TypeBuilder<rk::game::LevelGoals>& t) {
  using rk::game::LevelGoals;
  t.Field("destroyAllBool", &LevelGoals::destroyAllBool);
  t.Field("destroyAllText", &LevelGoals::destroyAllText);
  t.Field("killsRequired", &LevelGoals::killsRequired);
  t.Field("endOfLevelCircle", &LevelGoals::endOfLevelCircle);
  t.Field("optionalSecondGoal", &LevelGoals::optionalSecondGoal);
  t.Field("nameOfNextLevel", &LevelGoals::nameOfNextLevel);
  t.Field("levelCreditsCurrent", &LevelGoals::levelCreditsCurrent);
  t.Field("currentKills", &LevelGoals::currentKills);
  t.Field("startTime", &LevelGoals::startTime);
  t.Field("completionTime", &LevelGoals::completionTime);
  t.Field("endOfLevelCircleHit", &LevelGoals::endOfLevelCircleHit);
  t.Field("player", &LevelGoals::player);
  t.Field("gsX", &LevelGoals::gsX);
  t.Field("fpsdX", &LevelGoals::fpsdX);
  t.Operation("AddKill", &LevelGoals::AddKill);
  t.Operation("CheckLevelGoals", &LevelGoals::CheckLevelGoals);
  t.Operation("FinishLevel", &LevelGoals::FinishLevel);
  t.Operation("CheckQuality", &LevelGoals::CheckQuality);
});
