// Frame cost per snake segment: five great snakes of about 45 segments each (their heads
// hinged chains of dependent segments) chase a rocket stand-in circling among them, at
// quality 5 and quality 0. Nobody dies. One frame = one fixed step (0.02 s) with game logic,
// timers, physics and contacts (presentation on null backends). The figure to read is the
// time per frame divided by the segment counter (target: under 2 us per segment).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchGame.h"
#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Presentation.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/Health.h"
#include "game/creatures/SnakePart.h"

namespace {

constexpr int kSnakes = 5;
constexpr int kSegments = 46;  // before the start's change of -2..+1
constexpr int kWarmup = 300, kMeasured = 600;

void RunSnakes(benchmark::State& state, int quality) {
  rk::Game game(BenchGameOptions());
  PrepareBenchGame(game, quality);
  rk::Scene& scene = game.scene();

  rk::SceneObject& rocket = AddRocketStandIn(game);
  rocket.Get<rk::Body>()->bodyType = rk::BodyType::Kinematic;

  if (state.range(0) == 0) {
    // Variant without the segments' floating health bars, to show their share.
    game.scenes().Template("SnakeSegment").get()->Get<rk::game::Health>()->healthbarPrefab = {};
  }
  std::vector<rk::game::SnakePart*> snakes;
  for (int i = 0; i < kSnakes; ++i) {
    rk::SceneObject* o = scene.Instantiate(game.scenes().Template("BossSnakeHead"),
                                           {-20.0f, -40.0f + 20.0f * i, 0.0f}, 0.0f);
    auto* snake = o->Get<rk::game::SnakePart>();
    snake->numberOfSnakeParts = kSegments;
    snake->bulletPrefabToShoot = {};  // the cost of the bodies, not of their bullets
    snakes.push_back(snake);
  }
  auto frame = [&] {
    const float t = static_cast<float>(game.time().time()) * 0.3f;
    rocket.transform().SetPosition({15.0f * std::cos(t), 25.0f * std::sin(t), 0.0f});
    game.RunFrame(0.02f);
  };
  frame();
  int segments = 0;
  for (auto* s : snakes) {
    for (auto& part : s->snakePartsList) {
      if (rk::SceneObject* p = part.get()) rk::game::Health::Of(*p)->maxHealth = 1.0e9f;
    }
    segments += s->SegmentCount();
  }
  for (int i = 0; i < kWarmup; ++i) frame();
  for (auto _ : state) frame();
  state.counters["segments"] = segments;
  state.counters["usPerSegment"] = benchmark::Counter(
      static_cast<double>(segments) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  state.counters["objects"] = static_cast<double>(scene.ObjectCount());
}

}  // namespace

static void BM_Snakes_Quality5(benchmark::State& state) {
  RunSnakes(state, 5);
}
static void BM_Snakes_Quality0(benchmark::State& state) {
  RunSnakes(state, 0);
}
BENCHMARK(BM_Snakes_Quality5)->Arg(1)->Arg(0)->Iterations(kMeasured)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snakes_Quality0)->Arg(1)->Iterations(kMeasured)->Unit(benchmark::kMillisecond);
