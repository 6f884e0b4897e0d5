// The main menu: from nothing to a drawn menu whose 100 level buttons show the game state
// (the state created new, no save directory), one frame of it, and opening
// a level's detail dialog, which reads the level scene for the held-back load.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/render/Presentation.h"
#include "engine/scene/SceneManager.h"
#include "game/level/ManageLevelDetails.h"

namespace {

std::unique_ptr<rk::Game> Menu(const char* scene) {
  rk::GameOptions o;
  o.echoLog = false;
  auto game = std::make_unique<rk::Game>(o);
  rk::Presentation::Install(*game);  // null renderer: the draw lists are still built
  game->scenes().LoadScene(scene);
  // The buttons look at the game state 0.05 s after it has loaded.
  for (int i = 0; i < 6; ++i) game->RunFrame(1.0f / 60.0f);
  return game;
}

void BM_MainMenuReady(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Menu("Main Menu"));
}
BENCHMARK(BM_MainMenuReady)->Unit(benchmark::kMillisecond);

// One frame of the ready menu (drawing lists, UI input over 100 buttons).
void BM_MainMenuFrame(benchmark::State& state) {
  auto game = Menu("Main Menu");
  for (auto _ : state) game->RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// Opening A01's dialog: reading the scene for the background load, texts, planet and cloud.
void BM_OpenLevelDetail(benchmark::State& state) {
  auto game = Menu("Main Menu");
  rk::SceneObject* o = game->scene().Find("LevelDetail");
  auto* details = o->Get<rk::game::ManageLevelDetails>();
  for (auto _ : state) {
    details->scenePreloaded = false;
    details->levelI = 0;
    details->ShowLevelDetailDialog();
    details->RemoveLevelDetailDialog();
    details->sceneLoadOperation.reset();
  }
}
BENCHMARK(BM_OpenLevelDetail)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
