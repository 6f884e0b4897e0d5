// The scene's per-type lists of enabled components: the frame passes (drawing here) see a
// component exactly while it is enabled, however it is added, disabled, re-enabled or
// destroyed in the middle of a frame, and in the order a scan of the scene would give.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/render/Renderable.h"
#include "engine/testing/TestGame.h"

namespace rk {
namespace {

using DrawLog = std::vector<std::string>;

// A renderer that writes its object's name into a log when drawn. Renderable is a second
// base, so casts to it move the pointer.
class LoggingRenderer : public Component, public Renderable {
 public:
  DrawLog* log = nullptr;
  std::function<void()> onDraw;  // runs inside the draw pass
  void Draw(DrawContext&) override {
    if (log) log->push_back(object().name());
    if (onDraw) onDraw();
  }
  bool WorldBounds(Vec2* min, Vec2* max) const override {
    *min = {-0.5f, -0.5f};
    *max = {0.5f, 0.5f};
    return true;
  }
  int SortOrder() const override { return 0; }
};

// Runs a hook in Update, before the frame's draw pass.
class UpdateHook : public Component {
 public:
  std::function<void()> hook;
  void Update() override {
    if (hook) std::exchange(hook, nullptr)();
  }
};

class ComponentRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Presentation::Install(g.game());
    g.LoadEmptyScene();
    g.scene().CreateObject("Camera").AddComponent<Camera>();
    hook = &g.scene().CreateObject("Hook").AddComponent<UpdateHook>();
  }
  LoggingRenderer& Make(const std::string& name) {
    auto& r = g.scene().CreateObject(name).AddComponent<LoggingRenderer>();
    r.log = &log;
    return r;
  }
  // The names drawn in the next frame, with `midFrame` run in its Update.
  DrawLog Frame(std::function<void()> midFrame = nullptr) {
    log.clear();
    hook->hook = std::move(midFrame);
    g.Step(1);
    return log;
  }
  TestGame g;
  UpdateHook* hook = nullptr;
  DrawLog log;
};

TEST_F(ComponentRegistryTest, ChangesInUpdateShowInTheSameFramesDraw) {
  LoggingRenderer& a = Make("A");
  Make("B");
  EXPECT_EQ(Frame(), (DrawLog{"A", "B"}));

  // Added in the middle of a frame: drawn in that frame.
  EXPECT_EQ(Frame([&] { Make("C"); }), (DrawLog{"A", "B", "C"}));
  // Deactivated: gone at once; re-activated in the same frame: drawn once, in its place.
  EXPECT_EQ(Frame([&] { a.object().SetActive(false); }), (DrawLog{"B", "C"}));
  EXPECT_EQ(Frame([&] {
              a.object().SetActive(true);
              a.object().SetActive(false);
              a.object().SetActive(true);
            }),
            (DrawLog{"A", "B", "C"}));
  // A component disabled and removed by itself, and an object destroyed.
  EXPECT_EQ(Frame([&] {
              g.scene().Find("B")->RemoveComponent(*g.scene().Find("B")->Get<LoggingRenderer>());
              g.scene().Destroy(*g.scene().Find("C"));
            }),
            (DrawLog{"A"}));
  EXPECT_EQ(Frame(), (DrawLog{"A"}));
  // A component added to an inactive object waits for its activation.
  SceneObject& d = g.scene().CreateObject("D");
  d.SetActive(false);
  d.AddComponent<LoggingRenderer>().log = &log;
  EXPECT_EQ(Frame(), (DrawLog{"A"}));
  EXPECT_EQ(Frame([&] { d.SetActive(true); }), (DrawLog{"A", "D"}));
}

TEST_F(ComponentRegistryTest, ChangesDuringAWalkFollowTheScanRules) {
  // What the particle and animation passes rely on: a component destroyed or disabled by
  // an earlier one is skipped, one enabled during the walk waits for the next walk.
  Make("A");
  LoggingRenderer& b = Make("B");
  LoggingRenderer& c = Make("C");
  Make("D");
  auto walk = [&](std::function<void(LoggingRenderer&)> visit) {
    DrawLog seen;
    g.scene().ForEachEnabled<LoggingRenderer>([&](LoggingRenderer& r) {
      seen.push_back(r.object().name());
      if (visit) visit(r);
    });
    return seen;
  };
  EXPECT_EQ(walk([&](LoggingRenderer& r) {
              if (r.object().name() != "A") return;
              g.scene().Destroy(b.object());
              c.object().SetActive(false);
              Make("E");
              c.object().SetActive(true);  // back before its turn: still visited
            }),
            (DrawLog{"A", "C", "D"}));
  EXPECT_EQ(walk(nullptr), (DrawLog{"A", "C", "D", "E"}));
  g.Step(1);  // B is released at the end of the frame
  EXPECT_EQ(walk(nullptr), (DrawLog{"A", "C", "D", "E"}));
}

TEST_F(ComponentRegistryTest, ReEnabledObjectsKeepCreationOrder) {
  // Pooled objects switch on and off in any order; the pass still runs in creation order,
  // as a scan of the scene did.
  std::vector<LoggingRenderer*> pool;
  for (const char* n : {"P0", "P1", "P2", "P3"}) pool.push_back(&Make(n));
  for (auto* p : pool) p->object().SetActive(false);
  Frame();  // the holes close
  EXPECT_EQ(Frame([&] {
              for (int i : {3, 1, 2, 0}) pool[static_cast<size_t>(i)]->object().SetActive(true);
            }),
            (DrawLog{"P0", "P1", "P2", "P3"}));
  pool[1]->object().SetActive(false);
  Frame();
  EXPECT_EQ(Frame([&] { pool[1]->object().SetActive(true); }), (DrawLog{"P0", "P1", "P2", "P3"}));
  EXPECT_EQ(g.scene().EnabledCount<Renderable>(), 4u);
}

TEST_F(ComponentRegistryTest, SurvivorsAreListedInTheNextSceneOnly) {
  LoggingRenderer& keep = Make("Keep");
  keep.object().SetSurvivesSceneChange();
  Make("Left");
  EXPECT_EQ(Frame(), (DrawLog{"Keep", "Left"}));
  g.game().scenes().LoadEmpty("next");
  g.Step(1);
  g.scene().CreateObject("Camera").AddComponent<Camera>();
  hook = &g.scene().CreateObject("Hook").AddComponent<UpdateHook>();
  Make("New");
  // Drawn once (the old scene's lists let go of it), the new scene's lists hold it.
  EXPECT_EQ(Frame(), (DrawLog{"Keep", "New"}));
  EXPECT_EQ(g.scene().EnabledCount<LoggingRenderer>(), 2u);
}

TEST(ComponentCastTest, MemoisedCastsMatchDynamicCast) {
  TestGame g;
  g.LoadEmptyScene();
  SceneObject& o = g.scene().CreateObject("O");
  o.AddComponent<UpdateHook>();
  auto& r = o.AddComponent<LoggingRenderer>();
  for (int round = 0; round < 2; ++round) {  // the second round answers from the memo
    EXPECT_EQ(o.Get<Renderable>(), dynamic_cast<Renderable*>(&r));
    EXPECT_NE(static_cast<void*>(o.Get<Renderable>()), static_cast<void*>(&r));
    EXPECT_EQ(o.Get<LoggingRenderer>(), &r);
    EXPECT_EQ(o.GetAll<Component>().size(), 2u);
    EXPECT_EQ(o.GetAll<Renderable>().size(), 1u);
    EXPECT_EQ(o.Get<Camera>(), nullptr);
  }
}

}  // namespace
}  // namespace rk
