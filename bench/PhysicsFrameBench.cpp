// Frame cost of a scene with 1000 dynamic bodies carrying components, against a bare Box2D
// world stepping the same bodies. One frame = one fixed step (0.02 s) at quality 5
// (5 velocity / 3 position iterations). Both runs warm up 200 steps (the pile forms), then
// time 600 steps.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/scene/SceneManager.h"

namespace {

// 40 x 25 gives the 1000 balls of both runs.
constexpr int kColumns = 40, kRows = 25;
// The spacing exceeds the ball diameter of 0.6, so neighbours start 0.1 apart and no ball begins
// inside another.
constexpr float kRadius = 0.3f, kSpacing = 0.7f;
constexpr int kWarmup = 200, kMeasured = 600;

// A typical light game component: reads its body every step, acts on it rarely.
class BenchMover : public rk::Component {
 public:
  // Found once in Start and used unchecked in FixedUpdate, so the object must carry a Body by
  // then.
  rk::Body* body = nullptr;
  int steps = 0;
  void Start() override { body = Get<rk::Body>(); }
  void FixedUpdate() override {
    // At 0.02 s a step this looks once per second of game time. A ball falling faster than 20 is
    // set back to 20 and loses its sideways speed.
    if (++steps % 50 == 0 && body->Velocity().y < -20.0f) body->SetVelocity({0, -20.0f});
  }
};

// Centre and half extents. The engine's box collider takes full sizes, hence the doubling there,
// while SetAsBox takes the halves as they are.
struct Wall {
  float x, y, hw, hh;
};
// The floor's top lies at y = 0 and the side walls' inner faces at x = -14.5 and 14.5.
constexpr Wall kWalls[] = {{0, -0.5f, 30, 0.5f}, {-15, 10, 0.5f, 12}, {15, 10, 0.5f, 12}};

// Fills row by row from the bottom, with odd rows shifted by 0.1 so the balls do not stand in
// straight columns. Ball 41 is column 1 of row 1, at (-12.7, 1.7).
rk::Vec2 BallPosition(int i) {
  int c = i % kColumns, r = i / kColumns;
  return {-13.5f + c * kSpacing + (r % 2) * 0.1f, 1.0f + r * kSpacing};
}

}  // namespace

RK_REGISTER_COMPONENT(BenchMover, [](rk::TypeBuilder<BenchMover>&) {});

static void BM_EngineFrame1000Bodies(benchmark::State& state) {
  rk::GameOptions o;
  o.echoLog = false;
  rk::Game game(o);
  game.quality().SetLevel(5);
  game.scenes().LoadEmpty("bench");
  rk::Scene& scene = game.scene();
  scene.settings()["gravity"] = {0, -10};
  for (const Wall& w : kWalls) {
    rk::SceneObject& obj = scene.CreateObject("Wall");
    obj.transform().SetPosition({w.x, w.y, 0});
    obj.AddComponent<rk::BoxCollider>().size = {2 * w.hw, 2 * w.hh};
  }
  for (int i = 0; i < kColumns * kRows; ++i) {
    rk::SceneObject& obj = scene.CreateObject("Ball");
    obj.transform().SetPosition(rk::Vec3(BallPosition(i), 0));
    obj.AddComponent<rk::Body>();
    obj.AddComponent<rk::CircleCollider>().radius = kRadius;
    obj.AddComponent<BenchMover>();
  }
  for (int i = 0; i < kWarmup; ++i) game.RunFrame(0.02f);
  for (auto _ : state) game.RunFrame(0.02f);
  state.SetItemsProcessed(state.iterations());
}
// The fixed count makes both runs time the same stretch of the simulation, whatever a step costs.
BENCHMARK(BM_EngineFrame1000Bodies)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);

static void BM_BareBox2DStep1000Bodies(benchmark::State& state) {
  b2World world(b2Vec2(0, -10));
  for (const Wall& w : kWalls) {
    b2BodyDef def;
    def.position.Set(w.x, w.y);
    b2Body* b = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(w.hw, w.hh);
    b2FixtureDef fd;
    fd.shape = &box;
    // Box2D mixes friction as a geometric mean, so 0.4 on walls and balls gives 0.4 at each
    // contact.
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
  }
  for (int i = 0; i < kColumns * kRows; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    rk::Vec2 p = BallPosition(i);
    def.position.Set(p.x, p.y);
    def.angularDamping = 0.05f;
    b2Body* b = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    // Mass follows from density times area, here about 0.28 per ball.
    fd.density = 1.0f;
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
  }
  for (int i = 0; i < kWarmup; ++i) world.Step(0.02f, 5, 3);
  for (auto _ : state) world.Step(0.02f, 5, 3);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareBox2DStep1000Bodies)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);
