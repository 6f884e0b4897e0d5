// Frame cost of a fight of hostile craft against the rocket: fighters, gunships and drones
// spread in rings around a rocket stand-in that circles through them (100 craft: 12 to 39
// units). The scaling series (10 to 400 craft at one density) shows whether the cost per
// craft stays flat; the crowding series packs more craft into the same rings. Every
// craft runs its guns and burns its exhaust (quality 5: all effects on); nobody dies, so the
// load stays at 100. The counters tell how many craft held fire for a friend in the way.
// One frame = one fixed step (0.02 s): game logic, timers and routines, physics with its
// contacts, particles (presentation on null backends, nothing drawn). Warm-up 10 s of game
// time (all craft engaged, rings filled), then 600 timed frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

constexpr int kWarmup = 500, kMeasured = 600;

// `rings` rings of craft, 3 units apart from 12 units out.
void RunFight(benchmark::State& state, int count, int rings) {
  rk::Game game(BenchGameOptions());
  PrepareBenchGame(game, 5);
  rk::Scene& scene = game.scene();

  rk::SceneObject& rocket = AddRocketStandIn(game);
  rk::Body& body = *rocket.Get<rk::Body>();
  body.useAutoMass = false;
  body.mass = 1.0e4f;  // rams and hits do not throw it off its circle
  body.gravityScale = 0.0f;

  const char* kinds[] = {"CraftFighter", "CraftGunship", "CraftDrone"};
  std::vector<rk::game::FlightPatterns*> craft;
  for (int i = 0; i < count; ++i) {
    const float a = static_cast<float>(i) * 2.0f * rk::kPi / static_cast<float>(count);
    const float r = 12.0f + static_cast<float>(i % rings) * 3.0f;
    rk::SceneObject* o = scene.Instantiate(game.scenes().Template(kinds[i % 3]),
                                           {r * std::cos(a), r * std::sin(a), 0.0f}, 0.0f);
    rk::game::Health::Of(*o)->maxHealth = 1.0e9f;
    craft.push_back(o->Get<rk::game::FlightPatterns>());
  }
  auto frame = [&] {
    const float t = static_cast<float>(game.time().time()) * 0.25f;
    rocket.transform().SetPosition({10.0f * std::cos(t), 10.0f * std::sin(t), 0.0f});
    game.RunFrame(0.02f);
  };
  for (int i = 0; i < kWarmup; ++i) frame();
  int shotsBefore = 0;
  for (auto* fp : craft) shotsBefore += fp->shotsFired;
  for (auto _ : state) frame();
  int shots = 0, flames = 0, blocked = 0, aimingOff = 0;
  for (auto* fp : craft) {
    blocked += fp->visionIsBlocked ? 1 : 0;
    aimingOff += fp->rotateXDegrees ? 1 : 0;
    shots += fp->shotsFired;
    flames += fp->flameInstanceI + fp->flame2InstanceI;
  }
  state.counters["craft"] = static_cast<double>(craft.size());
  state.counters["shotsTimed"] = shots - shotsBefore;
  state.counters["flameInstances"] = flames;
  state.counters["blockedAtEnd"] = blocked;
  state.counters["aimingOffAtEnd"] = aimingOff;
  state.counters["objects"] = static_cast<double>(scene.ObjectCount());
  state.counters["timePerCraft"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

static void BM_CraftFight100(benchmark::State& state) {
  RunFight(state, 100, 10);
}
BENCHMARK(BM_CraftFight100)->Iterations(kMeasured)->Unit(benchmark::kMillisecond);

// Scaling: ten craft per ring, rings added outwards, so the crowd keeps its density.
static void BM_CraftFightScaling(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  RunFight(state, count, std::max(1, count / 10));
}
// Crowding: every count packed into the ten rings of the 100-craft fight, so contacts between
// craft and neighbours to keep apart from grow with the density.
static void BM_CraftFightCrowding(benchmark::State& state) {
  RunFight(state, static_cast<int>(state.range(0)), 10);
}
BENCHMARK(BM_CraftFightScaling)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(kMeasured / 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CraftFightCrowding)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(kMeasured / 2)
    ->Unit(benchmark::kMillisecond);
