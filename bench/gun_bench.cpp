// Continuous fire of the fastest gun (the double-barrelled level-5 bullet) for 60 s of game
// time at 50 targets that never die: frame cost, scene object count and heap allocations
// per shot once both bullet rings are full. One frame = one fixed step (0.02 s) at quality 5.
// The warm-up fires for 30 s (rings full, every bullet and spark instance created), then
// 3000 frames are timed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/Health.h"
#include "game/combat/ObjectShooter.h"

namespace {

// Heap allocations of the whole program, counted by the replaced operator new below.
long long g_allocations = 0;
bool g_measuring = false;  // set while the timed frames run (a handle for debuggers)

constexpr int kTargets = 50;
constexpr int kWarmupFrames = 1500;  // 30 s
constexpr int kMeasured = 3000;      // 60 s

rk::SceneObject& MakeRocket(rk::Game& game) {
  rk::Scene& scene = game.scene();
  rk::SceneObject& rocket = scene.CreateObject("Rocket");
  rocket.SetTag("Player");
  rocket.SetLayer(game.LayerByName("Player"));
  auto& body = rocket.AddComponent<rk::Body>();
  body.useAutoMass = false;
  body.gravityScale = 0;
  body.freezeRotation = true;
  rocket.AddComponent<rk::CircleCollider>().radius = 0.4f;
  scene.Instantiate(rk::SceneLoader(game).LoadTemplate("BulletShooter"), &rocket);
  return rocket;
}

void MakeTargets(rk::Game& game) {
  rk::TemplateRef bar = rk::SceneLoader(game).LoadTemplate("HealthBar");
  for (int i = 0; i < kTargets; ++i) {
    rk::SceneObject& o = game.scene().CreateObject("Target");
    o.SetLayer(game.LayerByName("HostileLife"));
    // Ten columns across the line of fire, five rows deep.
    o.transform().SetPosition({-4.5f + static_cast<float>(i % 10), 6.0f + 2.0f * (i / 10), 0});
    auto& body = o.AddComponent<rk::Body>();
    body.useAutoMass = false;
    body.mass = 1e5f;
    body.gravityScale = 0;
    o.AddComponent<rk::CircleCollider>().radius = 0.45f;
    auto& health = o.AddComponent<rk::game::Health>();
    health.healthbarPrefab = bar;
    health.maxHealth = 1e9f;
    health.regenerationRate = 0;
  }
}

void RunGun(benchmark::State& state, bool firing) {
  rk::GameOptions options;
  options.echoLog = false;
  options.seed = 7;
  rk::Game game(options);
  game.quality().SetLevel(5);
  game.scenes().LoadEmpty("bench");
  rk::SceneObject& rocket = MakeRocket(game);
  MakeTargets(game);
  game.RunFrame(0.02f);
  auto* gun = rocket.FindInChildren<rk::game::ObjectShooter>();
  gun->ChangeBullet(5);
  game.input().SetKey("Left Shift", true);
  for (int i = 0; i < kWarmupFrames; ++i) game.RunFrame(0.02f);
  // The idle run keeps the full rings and the targets but stops shooting: the frame cost
  // and allocations of the scene itself, to set against the firing run.
  game.input().SetKey("Left Shift", firing);

  int shots = 0;
  float lastShot = gun->timeOfLastSpawn;
  const long long before = g_allocations;
  g_measuring = true;
  for (auto _ : state) {
    game.RunFrame(0.02f);
    if (gun->timeOfLastSpawn != lastShot) {
      ++shots;
      lastShot = gun->timeOfLastSpawn;
    }
  }
  const long long allocations = g_allocations - before;
  g_measuring = false;
  state.counters["shots"] = shots;
  state.counters["bulletsInRings"] =
      static_cast<double>(gun->newObjectList.size() + gun->newObject2List.size());
  state.counters["objects"] = static_cast<double>(game.scene().ObjectCount());
  state.counters["allocsPerShot"] = shots > 0 ? static_cast<double>(allocations) / shots : 0.0;
  state.counters["allocsPerFrame"] = static_cast<double>(allocations) / kMeasured;
  state.SetItemsProcessed(state.iterations());
}

void BM_ContinuousFireFastestGun(benchmark::State& state) {
  RunGun(state, true);
}
void BM_SameSceneNotFiring(benchmark::State& state) {
  RunGun(state, false);
}

}  // namespace

BENCHMARK(BM_ContinuousFireFastestGun)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SameSceneNotFiring)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);

void* operator new(std::size_t size) {
  ++g_allocations;
  if (g_measuring) benchmark::DoNotOptimize(size);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
