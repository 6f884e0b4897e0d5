// Object lifecycle: creation, activation, Start timing, destruction and handles.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestGame.h"

namespace rk::test {
namespace {

// Each test gets its own fixture object and with it a fresh game, so no events or scene objects
// carry over from one test to the next.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g.LoadEmptyScene(); }
  Events& ev() { return EventsOf(g.game()); }
  // The Probe puts the object's name before each event, so tests with several objects need
  // distinct names to tell their entries apart.
  SceneObject& Make(const std::string& name) {
    SceneObject& o = g.scene().CreateObject(name);
    o.AddComponent<Probe>();
    return o;
  }
  TestGame g;
};

// OnCreate and OnEnable have run by the time Make returns, while Start waits for the next frame.
// That gap lets a creator set fields that Start can rely on: the Probe copies value in Start, so
// valueAtStart is 7 and not the default 0.
TEST_F(LifecycleTest, CreateRunsOnCreateAndOnEnableInsideTheCallStartLater) {
  SceneObject& o = Make("A");
  EXPECT_EQ(ev().list, (std::vector<std::string>{"A.OnCreate", "A.OnEnable"}));
  EXPECT_EQ(g.scene().Find("A"), &o);  // findable at once
  o.Get<Probe>()->value = 7;           // set by the creator after creation
  g.Step(2);                           // 2 x 1/60 s: one fixed step
  EXPECT_EQ(o.Get<Probe>()->valueAtStart, 7);
  // Start precedes the first FixedUpdate and the first Update.
  int start = ev().IndexOf("A.Start");
  // IndexOf returns -1 for an absent event, which would pass the "less than" checks below, so
  // presence is asserted first.
  ASSERT_GE(start, 0);
  EXPECT_LT(start, ev().IndexOf("A.FixedUpdate"));
  EXPECT_LT(start, ev().IndexOf("A.Update"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstFixedStep) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      // The spawner updates in the second frame too; without this guard it would add another Child
      // and blur the counts.
      if (done) return;
      done = true;
      scene().CreateObject("Child").AddComponent<Probe>();
    }
  };
  g.scene().CreateObject("S").AddComponent<Spawner>();
  g.Step(1);  // Child created in Update of frame 1
  // Clearing the list after frame 1 means the Child.Start found below must belong to frame 2, the
  // first full frame the child lives through.
  ev().list.clear();
  g.SetFrameTime(0.05f);  // two fixed steps next frame
  g.Step(1);
  ASSERT_GE(ev().IndexOf("Child.Start"), 0);
  EXPECT_LT(ev().IndexOf("Child.Start"), ev().IndexOf("Child.FixedUpdate"));
  EXPECT_EQ(ev().Count("Child.Start"), 1u);
}

TEST_F(LifecycleTest, InactiveObjectCreatesAndStartsOnFirstActivation) {
  // NewObject, AttachNew and Activate split creation into steps, so the object is already off when
  // its Probe arrives. CreateObject followed by AddComponent would run OnCreate right away.
  SceneObject& o = g.scene().NewObject("I", nullptr);
  o.SetActive(false);
  g.scene().AttachNew(o, std::make_unique<Probe>(), TypeInfoOf<Probe>());
  g.scene().Activate(o);
  g.Step(2);
  EXPECT_TRUE(ev().list.empty());
  EXPECT_EQ(g.scene().Find("I"), nullptr);  // lookups skip inactive objects
  o.SetActive(true);
  EXPECT_EQ(ev().list, (std::vector<std::string>{"I.OnCreate", "I.OnEnable"}));
  g.Step(1);
  EXPECT_EQ(ev().Count("I.Start"), 1u);
  // Switching off and on again adds one OnDisable and one OnEnable but repeats neither OnCreate
  // nor Start, which happen once in a component's life.
  o.SetActive(false);
  o.SetActive(true);
  g.Step(1);
  EXPECT_EQ(ev().Count("I.OnCreate"), 1u);
  EXPECT_EQ(ev().Count("I.OnEnable"), 2u);
  EXPECT_EQ(ev().Count("I.OnDisable"), 1u);
  EXPECT_EQ(ev().Count("I.Start"), 1u);
}

// Activity has two readings: ActiveSelf is the object's own flag and stays true for the child,
// while ActiveInHierarchy also depends on the parents and turns false. Callbacks follow the second
// one.
TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStopsTheirUpdates) {
  SceneObject& p = Make("P");
  SceneObject& c = g.scene().CreateObject("C", &p);
  c.AddComponent<Probe>();
  g.Step(1);
  p.SetActive(false);
  EXPECT_FALSE(c.ActiveInHierarchy());
  EXPECT_TRUE(c.ActiveSelf());
  EXPECT_EQ(ev().Count("C.OnDisable"), 1u);
  ev().list.clear();
  g.Step(3);
  EXPECT_TRUE(ev().list.empty());
}

TEST_F(LifecycleTest, DestroyInvalidatesHandlesAtOnceAndRemovesAtFrameEnd) {
  struct Killer : Component {
    Ref<SceneObject> victim;
    bool sawNullAfterDestroy = false;
    bool stillRunning = false;
    void Update() override {
      if (!victim) return;
      // The raw pointer is taken before Destroy because the handle reads as null straight
      // afterwards. The object itself stays in memory until the end of the frame, so IsDestroyed
      // can still be asked through the pointer.
      SceneObject* v = victim.get();
      Destroy(v);
      sawNullAfterDestroy = !victim && v->IsDestroyed();
      stillRunning = true;  // code after Destroy still runs
      victim.reset();
    }
  };
  SceneObject& v = Make("V");
  SceneObject& child = g.scene().CreateObject("VChild", &v);
  // Neither handle points at the object being destroyed: one refers to its child and one to its
  // component, so both test that destruction spreads.
  Ref<SceneObject> childRef = &child;
  Ref<Probe> probeRef = v.Get<Probe>();
  auto& k = g.scene().CreateObject("K").AddComponent<Killer>();
  k.victim = &v;
  g.Step(1);
  EXPECT_TRUE(k.sawNullAfterDestroy);
  EXPECT_TRUE(k.stillRunning);
  EXPECT_FALSE(childRef);  // children go with their parent
  EXPECT_FALSE(probeRef);  // and so do component handles
  EXPECT_EQ(g.scene().Find("V"), nullptr);
  EXPECT_EQ(ev().Count("V.OnDisable"), 1u);
  EXPECT_EQ(ev().Count("V.OnDestroy"), 1u);
  // Slot reuse never revives an old handle.
  for (int i = 0; i < 10; ++i) g.scene().CreateObject("N" + std::to_string(i));
  EXPECT_FALSE(childRef);
  EXPECT_EQ(g.scene().Find("V"), nullptr);
}

// Destroying the parent reaches the child a second time in the same frame. The child must not get
// a second OnDestroy, and both must be gone from the object count after the step.
TEST_F(LifecycleTest, ChildThenParentDestroyedInOneFrameGoOnce) {
  SceneObject& p = Make("P");
  SceneObject& c = g.scene().CreateObject("C", &p);
  c.AddComponent<Probe>();
  g.Step(1);
  g.scene().Destroy(c);
  g.scene().Destroy(p);
  g.Step(1);
  EXPECT_EQ(ev().Count("C.OnDestroy"), 1u);
  EXPECT_EQ(ev().Count("P.OnDestroy"), 1u);
  EXPECT_EQ(g.scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyedBeforeStartNeverStartsNorUpdates) {
  struct SelfDestruct : Component {
    // The object is destroyed in the middle of its own creation, so the activation has to stop
    // there: even OnEnable, which would normally follow in the same call, is skipped.
    void OnCreate() override { Destroy(&object()); }
    void Start() override { EventsOf(game()).Add("started"); }
    void Update() override { EventsOf(game()).Add("updated"); }
    void OnEnable() override { EventsOf(game()).Add("enabled"); }
  };
  g.scene().CreateObject("X").AddComponent<SelfDestruct>();
  g.Step(3);
  EXPECT_TRUE(ev().list.empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  SceneObject& o = Make("D");
  Ref<SceneObject> r = &o;
  // The delay is checked from both sides: after 0.4 s the handle still holds, and after 0.6 s in
  // total it is null.
  g.scene().Destroy(o, 0.5f);
  g.RunFor(0.4f);
  EXPECT_TRUE(r);
  g.RunFor(0.2f);
  EXPECT_FALSE(r);
}

// Removal comes in two parts. OnDisable runs inside RemoveComponent and handles and lookups go
// null at once, while OnDestroy follows in a later step. The cleared list then holds OnDestroy
// alone, which also proves that no update ran in between.
TEST_F(LifecycleTest, RunTimeAddAndRemoveComponent) {
  SceneObject& o = g.scene().CreateObject("R");
  g.Step(1);
  Probe& p = o.AddComponent<Probe>();
  EXPECT_EQ(ev().list, (std::vector<std::string>{"R.OnCreate", "R.OnEnable"}));
  g.Step(1);
  EXPECT_EQ(ev().Count("R.Start"), 1u);
  Ref<Probe> ref = &p;
  o.RemoveComponent(p);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.Get<Probe>(), nullptr);
  EXPECT_EQ(ev().Count("R.OnDisable"), 1u);
  ev().list.clear();
  g.Step(2);
  EXPECT_EQ(ev().list, (std::vector<std::string>{"R.OnDestroy"}));
  EXPECT_TRUE(o.components().empty());
}

TEST_F(LifecycleTest, OnlyOverriddenCallbacksAreListed) {
  SceneObject& o = g.scene().CreateObject("U");
  auto& u = o.AddComponent<UpdateOnly>();
  // The mask must equal kUpdate exactly, so a callback that is merely inherited from Component may
  // not set its bit.
  EXPECT_EQ(u.callbacks(), static_cast<uint32_t>(kUpdate));
  EXPECT_EQ(o.Get<Probe>(), nullptr);
  g.Step(3);
  EXPECT_EQ(u.updates, 3);
}

// With two objects of the same name and tag, the one created first wins. Deactivating it hands
// both lookups to the second, and a rename takes effect at once for the old and the new name.
TEST_F(LifecycleTest, LookupsFollowActivityAndTagsAndPreferFirstCreated) {
  SceneObject& a = Make("Same");
  SceneObject& b = Make("Same");
  a.SetTag("T");
  b.SetTag("T");
  EXPECT_EQ(g.scene().Find("Same"), &a);
  EXPECT_EQ(g.scene().FindWithTag("T"), &a);
  a.SetActive(false);
  EXPECT_EQ(g.scene().Find("Same"), &b);
  EXPECT_EQ(g.scene().FindAllWithTag("T"), (std::vector<SceneObject*>{&b}));
  b.SetName("Other");
  EXPECT_EQ(g.scene().Find("Same"), nullptr);
  EXPECT_EQ(g.scene().Find("Other"), &b);
  // No step follows: the destroyed object leaves the tag lookup immediately, and the other one is
  // still inactive, so nothing is left to find.
  g.scene().Destroy(b);
  EXPECT_EQ(g.scene().FindWithTag("T"), nullptr);
}

// The object switches itself off while it is being switched on. Activation must notice this and go
// no further, so neither the Probe behind the Flipper nor the child's Probe is enabled.
TEST_F(LifecycleTest, OnEnableThatDeactivatesItsObjectLeavesAConsistentState) {
  struct Flipper : Component {
    void OnEnable() override { object().SetActive(false); }
  };
  SceneObject& o = g.scene().NewObject("F", nullptr);
  o.SetActive(false);
  // The order matters: the Flipper is attached ahead of the Probe so that its OnEnable runs first.
  // Both are added while the object is off, so that one SetActive(true) meets them together.
  o.AddComponent<Flipper>();
  o.AddComponent<Probe>();
  SceneObject& c = g.scene().CreateObject("FC", &o);
  c.AddComponent<Probe>();
  g.scene().Activate(o);
  o.SetActive(true);
  EXPECT_FALSE(o.ActiveSelf());
  EXPECT_FALSE(c.ActiveInHierarchy());
  EXPECT_EQ(ev().Count("F.OnEnable"), 0u);
  EXPECT_EQ(ev().Count("FC.OnEnable"), 0u);
  g.Step(2);
  EXPECT_EQ(ev().Count("F.Start"), 0u);
}

TEST_F(LifecycleTest, SetParentKeepsWorldPoseOrLocalPose) {
  SceneObject& p = g.scene().CreateObject("P");
  p.transform().SetPosition({10, 0, 0});
  p.transform().SetRotation(90);
  p.transform().SetLocalScale({2, 2, 1});
  SceneObject& c = g.scene().CreateObject("C");
  c.transform().SetPosition({10, 2, 5});
  // With true the world pose is kept and the local pose is recomputed to fit under the parent.
  c.transform().SetParent(&p, true);
  EXPECT_NEAR(c.transform().position().x, 10, 1e-4);
  EXPECT_NEAR(c.transform().position().y, 2, 1e-4);
  EXPECT_NEAR(c.transform().position().z, 5, 1e-4);
  EXPECT_NEAR(c.transform().rotation(), 0, 1e-4);
  EXPECT_NEAR(c.transform().localPosition().x, 1, 1e-4);  // (0,2) turned back by 90, / 2
  SceneObject& d = g.scene().CreateObject("D");
  d.transform().SetLocalPosition({1, 0, 0});
  // With false the local pose is kept, so the object moves in the world: local (1, 0) scaled by 2
  // is (2, 0), turned by 90 it is (0, 2), and the parent's position brings it to (10, 2).
  d.transform().SetParent(&p, false);
  EXPECT_NEAR(d.transform().position().x, 10, 1e-4);
  EXPECT_NEAR(d.transform().position().y, 2, 1e-4);
  EXPECT_NEAR(d.transform().Up().x, -1, 1e-4);  // parent turned 90 ccw
  d.transform().SetRotation(-30);
  EXPECT_NEAR(d.transform().rotation(), 330, 1e-3);  // read back in [0, 360)
}

}  // namespace
}  // namespace rk::test
