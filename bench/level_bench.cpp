// The heaviest shipped level's frame with the whole game logic, against bare Box2D.
//
// The level (J03, the one with the most objects after 20 s of autopilot play;
// ROCKET_BENCH_LEVEL names another) is played headless by the autopilot at quality 4 (where
// a level starts, pinned) for 20 s of game time. Then three figures, each per fixed step of
// 0.02 s with the quality's solver iterations:
//   BM_HeaviestLevelFrame     one game frame of exactly one fixed step: every component's
//                             updates, the physics step, contact dispatch, timers, the
//                             autopilot, the interface (nothing drawn)
//   BM_BareStepOfLevelBodies  a bare b2World holding copies of the level's bodies at that
//                             moment (types, poses, velocities, fixtures, filters), stepped
//   BM_BarePyramid820         the classic pyramid of 820 boxes (40 rows) on a ground, stepped
// The ratios the README quotes are level / bare bodies and level / pyramid.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Presentation.h"
#include "engine/scene/SceneManager.h"
#include "game/autopilot/Autopilot.h"

namespace {

constexpr int kQuality = 4;
constexpr int kWarmupFrames = 1000;  // 20 s of fixed steps
constexpr int kMeasured = 600;

std::string BenchLevel() {
  const char* level = std::getenv("ROCKET_BENCH_LEVEL");
  return level != nullptr && *level != '\0' ? level : "J03";
}

// One game shared by the benchmarks, so the bare copy holds the bodies the level had.
struct LevelRun {
  std::unique_ptr<rk::Game> game;
  std::string error;
};

LevelRun& Level() {
  static LevelRun run = [] {
    LevelRun r;
    rk::GameOptions options;
    options.echoLog = false;
    options.seed = 7;
    options.autopilot = true;
    options.pinnedQuality = kQuality;
    r.game = std::make_unique<rk::Game>(options);
    r.game->quality().SetLevel(kQuality);
    rk::PresentationOptions presentation;
    presentation.draw = false;
    rk::Presentation::Install(*r.game, presentation);
    r.game->AddSystem(std::make_unique<rk::game::Autopilot>(
        rk::game::AutopilotTuning::Load(r.game->dataDir())));
    try {
      r.game->scenes().LoadScene(BenchLevel());
      for (int i = 0; i < kWarmupFrames; ++i) r.game->RunFrame(rk::Time::kFixedStep);
    } catch (const std::exception& e) {
      r.error = e.what();
    }
    return r;
  }();
  return run;
}

int CountBodies(b2World& world, int* fixtures) {
  int bodies = 0;
  *fixtures = 0;
  for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
    ++bodies;
    for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) ++*fixtures;
  }
  return bodies;
}

// Copies every body of `from` (with its fixtures, not its joints) into `to`.
void CopyBodies(b2World& from, b2World& to) {
  for (b2Body* b = from.GetBodyList(); b != nullptr; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.gravityScale = b->GetGravityScale();
    def.fixedRotation = b->IsFixedRotation();
    def.bullet = b->IsBullet();
    def.awake = b->IsAwake();
    def.enabled = b->IsEnabled();
    def.allowSleep = b->IsSleepingAllowed();
    b2Body* copy = to.CreateBody(&def);
    for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      copy->CreateFixture(&fd);
    }
  }
}

}  // namespace

static void BM_HeaviestLevelFrame(benchmark::State& state) {
  LevelRun& run = Level();
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  for (auto _ : state) run.game->RunFrame(rk::Time::kFixedStep);
  int fixtures = 0;
  state.counters["bodies"] = CountBodies(run.game->scene().physics()->b2(), &fixtures);
  state.counters["fixtures"] = fixtures;
  state.counters["objects"] = static_cast<double>(run.game->scene().ObjectCount());
  state.SetLabel(BenchLevel());
}
BENCHMARK(BM_HeaviestLevelFrame)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);

static void BM_BareStepOfLevelBodies(benchmark::State& state) {
  LevelRun& run = Level();
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  b2World& level = run.game->scene().physics()->b2();
  b2World bare(level.GetGravity());
  CopyBodies(level, bare);
  const rk::QualitySettings& q = run.game->quality().settings();
  bare.Step(rk::Time::kFixedStep, q.velocityIterations, q.positionIterations);
  for (auto _ : state) bare.Step(rk::Time::kFixedStep, q.velocityIterations, q.positionIterations);
  int fixtures = 0;
  state.counters["bodies"] = CountBodies(bare, &fixtures);
  state.counters["fixtures"] = fixtures;
  state.SetLabel(BenchLevel());
}
BENCHMARK(BM_BareStepOfLevelBodies)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);

static void BM_BarePyramid820(benchmark::State& state) {
  constexpr int kRows = 40;  // 40 + 39 + ... + 1 = 820 boxes
  b2World world(b2Vec2(0.0f, -10.0f));
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  b2EdgeShape edge;
  edge.SetTwoSided(b2Vec2(-60.0f, 0.0f), b2Vec2(60.0f, 0.0f));
  ground->CreateFixture(&edge, 0.0f);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  b2Vec2 rowStart(-20.0f, 0.75f);
  const b2Vec2 dx(0.5625f, 1.25f), dy(1.125f, 0.0f);
  for (int i = 0; i < kRows; ++i) {
    b2Vec2 p = rowStart;
    for (int j = i; j < kRows; ++j) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = p;
      world.CreateBody(&def)->CreateFixture(&box, 5.0f);
      p += dy;
    }
    rowStart += dx;
  }
  rk::GameOptions options;
  options.echoLog = false;
  rk::Game game(options);
  game.quality().SetLevel(kQuality);
  const rk::QualitySettings& q = game.quality().settings();
  for (auto _ : state) world.Step(rk::Time::kFixedStep, q.velocityIterations, q.positionIterations);
  int fixtures = 0;
  state.counters["bodies"] = CountBodies(world, &fixtures);
}
BENCHMARK(BM_BarePyramid820)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);
