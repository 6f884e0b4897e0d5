#include "HeadlessRunner.h"

#include "AppPlatform.h"
#include "AppSettings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "FrameClock.h"
#include "FrameCosts.h"
#include "RunCounters.h"
#include "engine/core/FieldLoader.h"
#include "engine/core/Game.h"
#include "engine/core/RunReport.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"
#include "engine/render/Presentation.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScriptedPresses.h"
#include "engine/ui/UiAutomation.h"
#include "game/autopilot/Autopilot.h"
#include "game/level/LevelEvents.h"
#include "game/settings/ControlBindings.h"
#include "game/settings/Settings.h"
#include "game/sound/InterfaceSounds.h"
#include "game/sound/MusicPlayer.h"

namespace rk::app {

std::string StartScene(const AppOptions& o, const std::string& dataDir) {
  if (o.level) return *o.level;
  if (std::filesystem::exists(dataDir + "/scenes/Main Menu.json")) return "Main Menu";
  return "sandbox";
}

int RunHeadless(const AppOptions& o) {
  GameOptions go;
  go.seed = o.seed;
  go.saveDir = o.dataDir;
  if (!o.gameData.empty()) go.dataDir = o.gameData;  // the data folder found at start-up
  go.autopilot = o.autopilot;
  go.pinnedQuality = o.quality;
  Game game(go);
  RunCounters::Of(game);
  // The settings file: --settings, else the one in --data-dir (none: defaults, not written).
  LoadedSettings settings = LoadAppSettings(o, o.dataDir);
  // Simulated device services on the virtual clock (no haptics): advertisements show and
  // close in game-run time, the review dialog waits for a press. Before the UI, so that an
  // advertisement on screen takes the pointers in the same frame.
  InstallPlatform(game, o, settings.values, false);
  // --autopilot: a bot plays through the input state (stick, taps, fire key). Before the UI,
  // like a window's input feeder, so the UI sees its taps begin in the same frame.
  game::Autopilot* bot = nullptr;
  if (o.autopilot) {
    bot = &game.AddSystem(
        std::make_unique<game::Autopilot>(game::AutopilotTuning::Load(game.dataDir())));
  }
  // Presentation without a window: particles, animation, UI and sound run on null backends.
  PresentationOptions presentation;
  presentation.draw = false;
  Presentation::Install(game, presentation);
  InstallAppSettings(game, std::move(settings));
  game::ControlBindings::Install(game);
  game::InterfaceSounds::Install(game);
  game::MusicPlayer::Install(game);
  // --press: buttons pressed by object name at their times, through the click path.
  ScriptedPresses* presses = nullptr;
  if (!o.presses.empty()) presses = &game.AddSystem(std::make_unique<ScriptedPresses>(o.presses));
  std::string sceneName = StartScene(o, game.dataDir());
  try {
    game.scenes().LoadScene(sceneName);
  } catch (const LoadError& e) {
    std::cerr << "rocket: " << e.what() << "\n";
    return 1;
  }

  constexpr double kFrame = 1.0 / 60.0;
  // Without --seconds or --frames the run lasts 10 s, longer when a press comes later.
  double seconds = o.seconds ? *o.seconds : 10.0;
  if (!o.seconds && presses) seconds = std::max(seconds, presses->LastTime() + 1.0);
  int64_t frames = o.frames ? *o.frames : static_cast<int64_t>(seconds / kFrame + 0.5);
  int64_t run = 0;
  FrameCosts costs;
  const FrameClock clock(o.frameCpuClock);
  int64_t afterFinish = 0;
  for (; run < frames && !game.QuitRequested(); ++run) {
    const double before = clock.NowMs();
    game.RunFrame(static_cast<float>(kFrame));
    costs.Add(clock.NowMs() - before);
    if (presses && presses->Failed()) {
      ++run;
      break;
    }
    // A bot run ends once the outcome's dialog has stopped the game (the completion has booked
    // its credits by then), or 15 s after the outcome at the latest.
    if (bot != nullptr && bot->Finished() &&
        (game.time().timeScale() == 0.0f || ++afterFinish > 900)) {
      ++run;
      break;
    }
  }

  game::Settings::Of(game).SaveIfChanged(game);

  nlohmann::json summary;
  summary["status"] = "ok";
  summary["scene"] = game.scenes().activeSceneName();
  summary["startScene"] = sceneName;
  summary["gameData"] = game.dataDir();
  summary["seed"] = o.seed;
  summary["frames"] = run;
  costs.AddTo(summary);  // cost of a frame: median, 99th percentile, worst
  summary["frameClock"] = clock.Name();
  summary["realSeconds"] = game.time().realtime();
  summary["gameSeconds"] = game.time().time();
  summary["timeScale"] = game.time().timeScale();
  summary["quality"] = game.quality().level();
  summary["objects"] = game.scene().ObjectCount();
  summary["activeRootObjects"] = game.scene().ActiveRootCount();
  summary["pendingTimers"] = game.timers().PendingCount();
  summary["logLines"] = game.log().lines().size();
  summary["quitRequested"] = game.QuitRequested();
  nlohmann::json counters = nlohmann::json::object();
  for (const auto& [name, n] : RunCounters::Of(game).counts()) counters[name] = n;
  summary["counters"] = counters;
  // What a player sees and can press at the end of the run.
  nlohmann::json ui;
  ui["texts"] = nlohmann::json::array();
  for (const VisibleText& t : ui_automation::VisibleTexts(game)) {
    ui["texts"].push_back({{"object", t.object}, {"text", t.text}});
  }
  ui["buttons"] = nlohmann::json::array();
  for (const std::string& name : ui_automation::PressableNames(game)) ui["buttons"].push_back(name);
  RunReport::Of(game).data()["ui"] = ui;
  summary["report"] = RunReport::Of(game).data();
  if (presses) {
    summary["presses"] = presses->Done();
    if (presses->Failed()) summary["status"] = "press failed";
  }
  // What the level screens did (dialogs, time-scale changes, completion), when a level ran.
  if (auto* level = game.Service<game::LevelEvents>()) summary["level"] = level->ToJson();
  if (bot != nullptr) {
    nlohmann::json a = bot->Summary(game);
    a["frames"] = run;
    a["frameCostMeanMs"] = costs.Mean();
    a["frameCostWorstMs"] = costs.Worst();
    summary["autopilot"] = a;
  }
  if (!o.frameTimes.empty()) {
    std::string error;
    if (!costs.Write(o.frameTimes, &error)) {
      std::cerr << "rocket: " << error << "\n";
      return 1;
    }
  }
  std::cout << summary.dump(2) << std::endl;
  if (presses && (presses->Failed() || !presses->Finished())) {
    std::cerr << "rocket: --press: "
              << (presses->Failed() ? presses->error() : "the run ended before every press")
              << "\n";
    return 1;
  }
  return 0;
}

}  // namespace rk::app
