// Real level and menu scenes with the simulated advertising provider (quick loads, short
// advertisements) installed as a run installs it: before the UI, with the account of the
// game data.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "../level/LevelFixture.h"
#include "engine/ui/UiAutomation.h"
#include "game/ads/AdAccount.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformSystem.h"
#include "platform/PlatformUiOverlay.h"

namespace rk::game::testlevel {

class AdsFixture : public LevelFixture {
 protected:
  void SetUp() override {}  // each test picks its provider's mode with Make

  // A fresh run; `keepFiles` keeps the save directory of the run before (a later start).
  void Make(AdsMode mode = AdsMode::kOn, bool keepFiles = false) {
    if (!keepFiles || !g_) LevelFixture::Make({1280, 640});
    // Rebuilt so that the platform comes before the presentation systems, as in a run.
    GameOptions o = g_->game().options();
    g_.reset();
    g_ = std::make_unique<TestGame>(o);
    PlatformOptions po;
    po.dataDir = dir_.string();
    po.adsMode = mode;
    AdAccount::Of(game()).ConfigureSimulation(po.ads);
    po.ads.loadDelay = 0.5;
    po.ads.showSeconds = 3.0;
    po.ads.rewardSeconds = 1.0;
    platform_ = &game().AddService(std::make_unique<PlatformServices>(
        po, [this](const std::string& l) { game().log().Line(l); }));
    game().AddSystem(std::make_unique<PlatformSystem>(*platform_));
    Presentation::Install(game());
    PlayTooltip::SetTooltipsEnabled(game(), false);  // as in every level-screen test
  }

  // Sets the number of completed levels in the state that the main menu creates, so that the
  // next scene starts with it.
  void WithCompletedLevels(int n) {
    if (g().scene().Find("GameStatus") == nullptr) {
      Load("Main Menu");
      g().Step(2);
    }
    GameStatus& s = State();
    s.levelsCompleted.clear();
    s.bestTime.clear();
    for (int i = 0; i < n; ++i) {
      s.levelsCompleted.push_back("X" + std::to_string(i));
      s.bestTime.push_back(60.0f);
    }
  }

  bool AdShowing() { return platform_->ads().Showing(); }
  bool PressOverlay(const std::string& name) {
    const bool ok = ui_automation::PressByName(game(), name);
    g().Step(2);
    return ok;
  }
  // Completes the level and lets the completion dialog run its steps.
  void Complete(const std::string& level) {
    LoadAndPlay(level);
    KillTargets();
    g().RunFor(10.0f);
    ASSERT_FALSE(Hidden("LevelCompletedDialog"));
  }
  std::string Scene() { return game().scenes().activeSceneName(); }
  int CountLog(const std::string& line) {
    int n = 0;
    for (const auto& l : game().log().lines()) n += l == line;
    return n;
  }

  PlatformServices* platform_ = nullptr;
};

}  // namespace rk::game::testlevel
