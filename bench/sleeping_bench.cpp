// What sleeping craft cost: 20 fighters fight a rocket stand-in circling among them, alone
// and with 300 more fighters asleep under wake-up objects 200 to 400 units away (they never
// wake). The two frame costs should stay within 1.2x of each other: a sleeper is inactive and
// only its wake-up object checks the distance, once a second. One frame = one fixed step
// (0.02 s) with presentation on null backends; warm-up 5 s, then 600 timed frames.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchGame.h"
#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Presentation.h"
#include "engine/scene/SceneManager.h"
#include "game/ai/FlightPatterns.h"
#include "game/combat/Health.h"

namespace {

constexpr int kAwake = 20;
constexpr int kWarmup = 250, kMeasured = 600;

void RunFight(benchmark::State& state, int sleepers) {
  rk::Game game(BenchGameOptions());
  PrepareBenchGame(game, 5);
  rk::Scene& scene = game.scene();

  rk::SceneObject& rocket = AddRocketStandIn(game);
  rk::Body& body = *rocket.Get<rk::Body>();
  body.useAutoMass = false;
  body.mass = 1.0e4f;
  body.gravityScale = 0.0f;

  const rk::TemplateRef fighter = game.scenes().Template("CraftFighter");
  const rk::TemplateRef wakeUp = game.scenes().Template("WakeUp");
  auto place = [&](float r, float a, bool asleep) {
    rk::SceneObject* o = scene.Instantiate(fighter, {r * std::cos(a), r * std::sin(a), 0.0f}, 0.0f);
    rk::game::Health::Of(*o)->maxHealth = 1.0e9f;
    if (asleep) o->Get<rk::game::FlightPatterns>()->wakeUpPrefab = wakeUp;
  };
  for (int i = 0; i < kAwake; ++i) {
    place(12.0f + static_cast<float>(i % 5) * 4.0f, static_cast<float>(i) * 2.0f * rk::kPi / kAwake,
          false);
  }
  for (int i = 0; i < sleepers; ++i) {
    place(200.0f + static_cast<float>(i % 10) * 20.0f,
          static_cast<float>(i) * 2.0f * rk::kPi / static_cast<float>(sleepers), true);
  }
  auto frame = [&] {
    const float t = static_cast<float>(game.time().time()) * 0.25f;
    rocket.transform().SetPosition({10.0f * std::cos(t), 10.0f * std::sin(t), 0.0f});
    game.RunFrame(0.02f);
  };
  for (int i = 0; i < kWarmup; ++i) frame();
  for (auto _ : state) frame();
  state.counters["objects"] = static_cast<double>(scene.ObjectCount());
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

static void BM_TwentyAwake(benchmark::State& state) {
  RunFight(state, 0);
}
static void BM_TwentyAwakeWith300Asleep(benchmark::State& state) {
  RunFight(state, 300);
}
BENCHMARK(BM_TwentyAwake)->Iterations(kMeasured)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyAwakeWith300Asleep)->Iterations(kMeasured)->Unit(benchmark::kMillisecond);
