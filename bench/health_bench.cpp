// Frame cost of 300 destructible rocks pushed together, with Health against the same bodies
// without it. A SpawnInBulk field scatters the "Rock" template around the rocket stand-in;
// a pusher draws every rock towards the centre each fixed step, so the pile keeps colliding.
// One frame = one fixed step (0.02 s) at quality 5. Both runs warm up 300 frames (the field
// is spawned and closes in), then time 600 frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Body.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/Health.h"
#include "game/world/SpawnInBulk.h"

namespace {

constexpr int kRocks = 300;
constexpr int kWarmup = 300, kMeasured = 600;

// Draws every rock of the field towards the origin with an acceleration of 3 units/s².
class BenchPusher : public rk::Component {
 public:
  std::vector<rk::Ref<rk::SceneObject>> rocks;
  void FixedUpdate() override {
    if (rocks.size() < kRocks) {
      rocks.clear();
      scene().ForEachObject([&](rk::SceneObject& o) {
        if (o.name() == "Rock" && o.body != nullptr) rocks.push_back(o.ref());
      });
    }
    for (const auto& r : rocks) {
      rk::SceneObject* o = r.get();
      if (o == nullptr || o->body == nullptr) continue;
      rk::Vec3 p = o->transform().position();
      rk::Vec2 towards{-p.x, -p.y};
      float d = rk::Length(towards);
      if (d > 0.5f) o->body->AddForce(towards * (3.0f * o->body->Mass() / d));
    }
  }
};

int LiveRocks(rk::Scene& scene) {
  int n = 0;
  scene.ForEachObject([&](rk::SceneObject& o) { n += o.name() == "Rock" ? 1 : 0; });
  return n;
}

// Rocks below full health at the end: evidence that the pile really collides and takes damage.
int HurtRocks(rk::Scene& scene) {
  int n = 0;
  scene.ForEachObject([&](rk::SceneObject& o) {
    auto* h = o.Get<rk::game::Health>();
    if (o.name() == "Rock" && h != nullptr && h->currentHealth < h->maxHealth) ++n;
  });
  return n;
}

void RunField(benchmark::State& state, bool withHealth) {
  rk::GameOptions options;
  options.echoLog = false;
  options.seed = 7;
  rk::Game game(options);
  game.quality().SetLevel(5);
  game.scenes().LoadEmpty("bench");
  rk::Scene& scene = game.scene();
  rk::TemplateRef rock = rk::SceneLoader(game).LoadTemplate("Rock");
  if (!withHealth) {
    // The same bodies, colliders and sprites: only the damage model is taken out.
    rk::SceneObject* root = rock.get();
    root->RemoveComponent(*root->Get<rk::game::Health>());
  }
  rk::SceneObject& player = scene.CreateObject("Rocket");
  player.SetTag("Player");
  rk::SceneObject& field = scene.CreateObject("RockField");
  field.SetLayer(game.LayerByName("NeutralObjects"));
  auto& bulk = field.AddComponent<rk::game::SpawnInBulk>();
  bulk.prefab1 = rock;
  bulk.quantity1 = kRocks;
  bulk.prefabDispersionRange = 16.0f;
  scene.CreateObject("Pusher").AddComponent<BenchPusher>();
  for (int i = 0; i < kWarmup; ++i) game.RunFrame(0.02f);
  for (auto _ : state) game.RunFrame(0.02f);
  state.counters["rocksLeft"] = LiveRocks(scene);
  state.counters["rocksHurt"] = HurtRocks(scene);
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

RK_REGISTER_COMPONENT(BenchPusher, [](rk::TypeBuilder<BenchPusher>&) {});

static void BM_RockFieldWithHealth(benchmark::State& state) {
  RunField(state, true);
}
BENCHMARK(BM_RockFieldWithHealth)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);

static void BM_RockFieldWithoutHealth(benchmark::State& state) {
  RunField(state, false);
}
BENCHMARK(BM_RockFieldWithoutHealth)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);
