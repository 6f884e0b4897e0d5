// Instantiate and destroy a 10-object template (a root with 9 children, each with a
// component carrying fields and references into the tree), including the end-of-frame
// removal.
#include <benchmark/benchmark.h>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace {

class BenchPart : public rk::Component {
 public:
  // Goes up in OnEnable, so enabling a part has a visible effect.
  int hits = 0;
  float speed = 1.0f;
  std::string label = "part";
  rk::Ref<rk::SceneObject> root;
  rk::Ref<BenchPart> next;
  void OnEnable() override { ++hits; }
};

}  // namespace

RK_REGISTER_COMPONENT(BenchPart, [](rk::TypeBuilder<BenchPart>& t) {
  t.Field("hits", &BenchPart::hits);
  t.Field("speed", &BenchPart::speed);
  t.Field("label", &BenchPart::label);
  t.Field("root", &BenchPart::root);
  t.Field("next", &BenchPart::next);
});

static void BM_InstantiateDestroy10(benchmark::State& state) {
  rk::GameOptions o;
  o.echoLog = false;
  rk::Game game(o);
  game.scenes().LoadEmpty("bench");
  // The tree is built in the template store, so the live scene receives only the clones.
  rk::Scene& store = game.scenes().templates();
  rk::SceneObject& root = store.NewObject("Root", nullptr);
  BenchPart* prev = &root.AddComponent<BenchPart>();
  // Every child hangs directly under the root, while next runs through them in creation order:
  // Root to Child0, Child0 to Child1, up to Child8. The last next and the root's own root field
  // stay unset.
  for (int i = 0; i < 9; ++i) {
    rk::SceneObject& child = store.NewObject("Child" + std::to_string(i), &root);
    BenchPart& p = child.AddComponent<BenchPart>();
    p.root = &root;
    prev->next = &p;
    prev = &p;
  }
  rk::Scene& scene = game.scene();
  for (auto _ : state) {
    rk::SceneObject* clone = scene.Instantiate(root, rk::Vec3(1, 2, 0), 30.0f);
    benchmark::DoNotOptimize(clone);
    scene.Destroy(*clone);
    // No frame runs in this loop, so the removal is called by hand. Without it destroyed clones
    // would pile up from one iteration to the next.
    scene.RemoveDestroyed();
  }
  // One item is a whole tree of 10 objects, not a single object.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateDestroy10);
