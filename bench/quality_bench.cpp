// What each quality level buys on the heaviest shipped level: the cost of a drawn frame and
// the objects alive, at quality levels 0 to 5 (pinned, so the frame-rate monitor never
// changes it). The level is J03, the one with the most objects of the shipped levels after
// 20 s of autopilot play (652 objects at quality 5 when measured); ROCKET_BENCH_LEVEL names
// another. Software renderer in a hidden window at 1280x720 (SDL's offscreen driver without
// a display), the autopilot fighting; warm-up 12 s of game time, then 300 timed frames of
// 1/60 s each. Counters: objects and active root objects, triangles and texts drawn in the
// last frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchWindow.h"
#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/render/Presentation.h"
#include "engine/render/SdlWindow.h"
#include "engine/scene/SceneManager.h"
#include "game/autopilot/Autopilot.h"

namespace {

constexpr int kWarmup = 720, kMeasured = 300;

std::string BenchLevel() {
  const char* level = std::getenv("ROCKET_BENCH_LEVEL");
  return level != nullptr && *level != '\0' ? level : "J03";
}

void HeaviestLevelAtQuality(benchmark::State& state) {
  std::unique_ptr<rk::SdlWindow> window = OpenBenchWindow(state, 1280, 720);
  if (!window) return;
  const int quality = static_cast<int>(state.range(0));
  rk::GameOptions options;
  options.echoLog = false;
  options.seed = 7;
  options.autopilot = true;
  options.pinnedQuality = quality;
  options.screenSize = {1280.0f, 720.0f};
  rk::Game game(options);
  game.quality().SetLevel(quality);
  rk::PresentationOptions presentation;
  presentation.renderer = &window->renderer();
  rk::Presentation::Install(game, presentation);
  game.AddSystem(
      std::make_unique<rk::game::Autopilot>(rk::game::AutopilotTuning::Load(game.dataDir())));
  const std::string level = BenchLevel();
  try {
    game.scenes().LoadScene(level);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  for (int i = 0; i < kWarmup; ++i) game.RunFrame(1.0f / 60.0f);
  for (auto _ : state) game.RunFrame(1.0f / 60.0f);
  state.counters["quality"] = game.quality().level();
  state.counters["objects"] = static_cast<double>(game.scene().ObjectCount());
  state.counters["activeRoots"] = static_cast<double>(game.scene().ActiveRootCount());
  state.counters["triangles"] = window->renderer().Stats().triangles;
  state.counters["texts"] = window->renderer().Stats().texts;
  state.SetLabel(level);
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(HeaviestLevelAtQuality)
    ->DenseRange(0, 5)
    ->Iterations(kMeasured)
    ->Unit(benchmark::kMillisecond);
