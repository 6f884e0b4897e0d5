// Scene changes: immediate and background loads, held activation, the queue, survivors.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestGame.h"

namespace rk::test {
namespace {

// Loads another scene at once from its creation step.
class SceneJumper : public Component {
 public:
  std::string target;
  void OnCreate() override { game().scenes().LoadScene(target); }
};

}  // namespace
}  // namespace rk::test

RK_REGISTER_COMPONENT(rk::test::SceneJumper, [](rk::TypeBuilder<rk::test::SceneJumper>& t) {
  t.Field("target", &rk::test::SceneJumper::target);
});

namespace rk::test {
namespace {

GameOptions FixtureOptions() {
  GameOptions o = TestGame::DefaultOptions();
  o.dataDir = std::string(ROCKET_FIXTURES_DIR) + "/engine";
  return o;
}

class SceneChangeTest : public ::testing::Test {
 protected:
  void SetUp() override { g.LoadScene("Basic"); }
  Events& ev() { return EventsOf(g.game()); }
  TestGame g{FixtureOptions()};
};

// Records whether its object counted as part of a loaded scene when it was disabled.
class UnloadWitness : public Component {
 public:
  bool* inLoadedSceneAtDisable = nullptr;
  void OnDisable() override { *inLoadedSceneAtDisable = object().InLoadedScene(); }
};

TEST_F(SceneChangeTest, UnloadingObjectsAreNoLongerInALoadedSceneAndRootsSkipSurvivors) {
  EXPECT_EQ(g.scene().ActiveRootCount(), 3u);  // Boot, Hero, Parent (Keeper survives)
  EXPECT_EQ(g.scene().ActiveRootCount(true), 4u);
  bool seen = true;
  g.scene().Find("Boot")->AddComponent<UnloadWitness>().inLoadedSceneAtDisable = &seen;
  g.game().scenes().LoadScene("Second");
  EXPECT_FALSE(seen);
  EXPECT_EQ(g.scene().RootObjects().size(), 1u);
}

TEST_F(SceneChangeTest, HeldBackgroundLoadActivatesOnlyWhenReleased) {
  auto load = g.game().scenes().LoadSceneInBackground("Second", false);
  EXPECT_TRUE(load->ready());
  g.RunFor(1.0f);
  EXPECT_EQ(g.scene().name(), "Basic");
  EXPECT_EQ(ev().Count("Second.OnCreate"), 0u);  // nothing of it exists yet
  Ref<SceneObject> boot = g.scene().Find("Boot");
  Ref<SceneObject> keeper = g.scene().Find("Keeper");
  g.game().time().SetTimeScale(0);  // loading runs at time scale 0 too
  load->AllowActivation();
  g.Step(1);
  EXPECT_TRUE(load->done());
  EXPECT_EQ(g.scene().name(), "Second");
  EXPECT_FALSE(boot);
  EXPECT_EQ(ev().Count("Boot.OnDestroy"), 1u);
  ASSERT_TRUE(keeper);  // survivors move into the new scene
  EXPECT_EQ(g.scene().Find("Keeper"), keeper.get());
  EXPECT_TRUE(keeper->InLoadedScene());
  EXPECT_EQ(keeper->Get<Probe>()->value, 42);
  EXPECT_NE(g.scene().Find("Second"), nullptr);
  EXPECT_EQ(g.game().time().timeScale(), 0.0f);  // kept across the change
  EXPECT_EQ(g.game().time().sinceSceneLoad(), 0.0);
}

TEST_F(SceneChangeTest, BackgroundLoadsQueueInRequestOrderAndDuplicatesAreDropped) {
  auto held = g.game().scenes().LoadSceneInBackground("Second", false);
  auto third = g.game().scenes().LoadSceneInBackground("Third", true);
  auto again = g.game().scenes().LoadSceneInBackground("Second", true);
  g.Step(3);
  EXPECT_EQ(g.scene().name(), "Basic");  // the held load blocks the queue
  held->AllowActivation();
  g.Step(1);
  EXPECT_EQ(g.scene().name(), "Second");
  EXPECT_TRUE(again->done());  // dropped: the same scene just activated
  EXPECT_FALSE(third->done());
  g.Step(1);
  EXPECT_EQ(g.scene().name(), "Third");
  EXPECT_EQ(ev().Count("Second.OnCreate"), 1u);
  g.Step(3);
  EXPECT_EQ(g.game().scenes().QueuedLoads(), 0u);
}

TEST_F(SceneChangeTest, ImmediateLoadFromTheCreationStepOfANewScene) {
  g.game().scenes().LoadSceneInBackground("Jump", true);
  g.Step(1);
  EXPECT_EQ(g.scene().name(), "Second");
  EXPECT_NE(g.scene().Find("Second"), nullptr);
  EXPECT_NE(g.scene().Find("Keeper"), nullptr);
  g.Step(1);
  EXPECT_EQ(ev().Count("Second.Start"), 1u);
}

// Outside a frame (the harness loading the first scene) the asking scene finishes its
// activation before the load it asked for replaces it; nothing is freed under its own step.
TEST_F(SceneChangeTest, ImmediateLoadFromACreationStepOutsideAFrameWaitsForTheActivation) {
  g.LoadScene("Jump");
  EXPECT_EQ(g.scene().name(), "Second");
  EXPECT_EQ(ev().Count("Jumper.OnEnable"), 1u);  // the asking object completes its creation
  EXPECT_EQ(ev().Count("Bystander.OnCreate"), 1u);
  EXPECT_EQ(ev().Count("Jumper.OnDestroy"), 1u);
  EXPECT_EQ(ev().Count("Second.OnCreate"), 1u);
  EXPECT_NE(g.scene().Find("Keeper"), nullptr);  // survives both changes
  g.Step(1);
  EXPECT_EQ(ev().Count("Second.Start"), 1u);
  EXPECT_EQ(ev().Count("Bystander.Start"), 0u);
}

// A load asked for by a component created outside any frame or scene change applies before
// the next frame's steps, not inside the call that created the component.
TEST_F(SceneChangeTest, ImmediateLoadFromAComponentAddedOutsideAFrameAppliesAtTheNextFrame) {
  struct LoadsThird : Component {
    void OnCreate() override { game().scenes().LoadScene("Third"); }
  };
  Ref<SceneObject> boot = g.scene().Find("Boot");
  Ref<LoadsThird> loader = &boot->AddComponent<LoadsThird>();
  EXPECT_TRUE(loader);
  EXPECT_EQ(g.scene().name(), "Basic");
  g.Step(1);
  EXPECT_EQ(g.scene().name(), "Third");
  EXPECT_FALSE(boot);
  EXPECT_EQ(ev().Count("Boot.Start"), 0u);  // the old scene ran nothing of that frame
  EXPECT_EQ(ev().Count("Boot.FixedUpdate"), 0u);
}

TEST_F(SceneChangeTest, ImmediateLoadInsideAFrameWaitsForTheFrameEnd) {
  struct Loader : Component {
    bool sawOldSceneAfterCall = false;
    void Update() override {
      if (scene().name() != "Basic") return;
      game().scenes().LoadScene("Third");
      sawOldSceneAfterCall = game().scene().name() == "Basic";
    }
  };
  auto& l = g.scene().Find("Keeper")->AddComponent<Loader>();
  g.Step(1);
  EXPECT_TRUE(l.sawOldSceneAfterCall);
  EXPECT_EQ(g.scene().name(), "Third");
  // A failing load inside a frame is logged and the scene stays.
  g.game().scenes().LoadSceneInBackground("BadField", true);
  g.Step(1);
  EXPECT_EQ(g.scene().name(), "Third");
  EXPECT_TRUE(g.LogContainsSubstring("BadField.json: /objects/1/components/0/valu"));
}

}  // namespace
}  // namespace rk::test
