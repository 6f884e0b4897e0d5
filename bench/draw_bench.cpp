// Cost of a drawn frame of level A02 with the autopilot fighting, on SDL's software renderer
// in a hidden window (SDL's offscreen video driver when there is no display), at 1280x720
// and 2340x1080. One frame = the whole RunFrame of 1/60 s: game logic, physics, particles,
// UI and the drawing of every camera and canvas, presented. Warm-up 12 s of game time (the
// countdown is over and the fight has begun), then 300 timed frames. Counters: triangles,
// texts and cached pictures drawn in the last frame, and the pieces of cached layers drawn
// anew during the timed frames.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "BenchWindow.h"
#include "engine/core/Game.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/scene/SceneManager.h"
#include "game/autopilot/Autopilot.h"

namespace {

constexpr int kWarmup = 720, kMeasured = 300;

void DrawnA02(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::unique_ptr<rk::SdlWindow> window = OpenBenchWindow(state, width, height);
  if (!window) return;
  rk::GameOptions options;
  options.echoLog = false;
  options.seed = 7;
  options.autopilot = true;
  options.screenSize = {static_cast<float>(width), static_cast<float>(height)};
  rk::Game game(options);
  rk::PresentationOptions presentation;
  presentation.renderer = &window->renderer();
  rk::RenderSystem& render = rk::Presentation::Install(game, presentation);
  game.AddSystem(
      std::make_unique<rk::game::Autopilot>(rk::game::AutopilotTuning::Load(game.dataDir())));
  game.scenes().LoadScene("A02");
  for (int i = 0; i < kWarmup; ++i) game.RunFrame(1.0f / 60.0f);
  const auto madeBefore = render.layerCache().PiecesMade();
  for (auto _ : state) game.RunFrame(1.0f / 60.0f);
  state.counters["piecesMade"] = static_cast<double>(render.layerCache().PiecesMade() - madeBefore);
  state.counters["pictures"] = window->renderer().Stats().pictures;
  state.counters["triangles"] = window->renderer().Stats().triangles;
  state.counters["texts"] = window->renderer().Stats().texts;
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(DrawnA02)
    ->Args({1280, 720})
    ->Args({2340, 1080})
    ->Iterations(kMeasured)
    ->Unit(benchmark::kMillisecond);
