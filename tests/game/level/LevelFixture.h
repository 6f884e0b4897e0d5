// The real level scenes through the headless harness with the presentation systems (so
// taps reach the canvas buttons) and a fresh save directory per test.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <functional>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Game.h"
#include "engine/render/Presentation.h"
#include "engine/testing/TestGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/combat/Health.h"
#include "game/level/CanvasElements.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelGoals.h"
#include "game/level/ManageCanvasObjects.h"
#include "game/level/LevelButton.h"
#include "game/level/ManageLevelDetails.h"
#include "game/level/PracticeTarget.h"
#include "game/state/GameStatus.h"
#include "game/state/SaveFile.h"
#include "game/world/PlayTooltip.h"

namespace rk::game::testlevel {

namespace fs = std::filesystem;

class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override { Make({1280, 640}); }
  void TearDown() override {
    g_.reset();
    fs::remove_all(dir_);
  }

  void Make(Vec2 screen) {
    g_.reset();
    dir_ = fs::temp_directory_path() /
           ("rocket-level-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    GameOptions o = TestGame::DefaultOptions();
    o.saveDir = dir_.string();
    o.screenSize = screen;
    g_ = std::make_unique<TestGame>(o);
    Presentation::Install(g_->game());
    // The level screens are tested without the teaching tooltips that pause a level (the
    // launch level's tests switch them back on).
    PlayTooltip::SetTooltipsEnabled(g_->game(), false);
  }

  // Loads a level scene; its own bootstrap creates the game state. No frame has run yet.
  void Load(const std::string& level) { g_->LoadScene(level); }
  // Loads and runs through the start countdown (3.4 s of real time at time scale 0.3).
  void LoadAndPlay(const std::string& level) {
    Load(level);
    g_->RunFor(3.5f);
    ASSERT_TRUE(Screens().splashscreenRemoved);
  }

  TestGame& g() { return *g_; }
  Game& game() { return g_->game(); }
  ManageCanvasObjects& Screens() { return *g_->Get<ManageCanvasObjects>("LevelCanvas"); }
  LevelGoals& Goals() { return *g_->Get<LevelGoals>("LevelGoals"); }
  GameStatus& State() { return *g_->Get<GameStatus>("GameStatus"); }
  LevelEvents& Events() { return LevelEvents::Of(game()); }
  float Scale() { return game().time().timeScale(); }
  double Now() { return game().time().time(); }

  SceneObject* El(const std::string& name) { return CanvasElements(Screens()).Get(name); }
  std::string TextOf(const std::string& name) { return CanvasElements(Screens()).GetText(name); }
  bool Hidden(const std::string& name) {
    SceneObject* o = El(name);
    return o && (o->transform().localPosition().x == -9999.0f ||
                 o->transform().position().x == -9999.0f);
  }

  // Destroys every practice target as the player's bullets would (each counts a kill).
  // Kills up to `count` of the objects whose death counts toward the goal: practice targets
  // and units with a goal-counting Health (hostile craft), whatever the scene holds.
  void KillTargets(int count = 1000) {
    std::vector<std::function<void()>> kills;
    g_->scene().ForEachObject([&](SceneObject& o) {
      if (!o.ActiveInHierarchy()) return;
      if (auto* t = o.Get<PracticeTarget>()) {
        kills.push_back([t] { t->Die(); });
      } else if (auto* h = o.Get<Health>(); h && h->deathContributesToGoal) {
        kills.push_back([h] { h->AdjustHealth(-999.0f, nullptr, true); });
      }
    });
    for (int i = 0; i < count && i < static_cast<int>(kills.size()); ++i) kills[i]();
  }

  // Taps a canvas element at its centre (mouse down one frame, up the next).
  void TapOn(const std::string& name) {
    SceneObject* o = El(name);
    ASSERT_NE(o, nullptr) << name;
    Canvas* canvas = Canvas::Of(*o);
    ASSERT_NE(canvas, nullptr);
    const Vec2 screen = canvas->Projection().WorldToScreen(o->transform().position().xy());
    g_->Tap(screen);
    g_->Step(2);
  }

  Save FileState() { return SaveFile::ReadFrom(dir_ / SaveFile::kFileName); }
  int LevelIndex(const std::string& level) { return State().ReturnLevelIndex(level); }

  fs::path dir_;
  std::unique_ptr<TestGame> g_;
};

}  // namespace rk::game::testlevel
