// Scene and template data: loading through the registry, errors, templates and clones.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/FieldLoader.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestGame.h"

namespace rk::test {
namespace {

// Starts from the harness defaults and changes only the data folder, so the scenes and templates
// come from the test fixtures.
GameOptions FixtureOptions() {
  GameOptions o = TestGame::DefaultOptions();
  o.dataDir = std::string(ROCKET_FIXTURES_DIR) + "/engine";
  return o;
}

// Loads no scene in SetUp, as each test picks its own.
class SceneDataTest : public ::testing::Test {
 protected:
  Events& ev() { return EventsOf(g.game()); }
  TestGame g{FixtureOptions()};
};

// Follows values from the file into live objects. An instance in the scene can override single
// template fields and keep the rest, so Hero's x and y come from the scene and its z from the
// template.
TEST_F(SceneDataTest, LoadsObjectsFieldsOverridesAndReferences) {
  g.LoadScene("Basic");
  Scene& s = g.scene();
  EXPECT_EQ(s.name(), "Basic");
  EXPECT_EQ(s.settings()["gravity"][1], -9.8);
  SceneObject* hero = s.Find("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->tag(), "Player");
  EXPECT_EQ(hero->layer(), 14);                             // "Player" from layers.json
  EXPECT_EQ(hero->transform().position(), Vec3(5, 0, -3));  // overridden x/y, the template's z
  EXPECT_EQ(hero->Get<Probe>()->value, 9);
  EXPECT_EQ(hero->FindChild("Gun")->Get<Probe>()->value, 4);
  EXPECT_EQ(s.Find("Boot")->Get<Probe>()->other.get(), hero);           // by id
  EXPECT_EQ(s.Find("Kid")->Get<Probe>()->other.get(), s.Find("Boot"));  // by name path
  // The template's inner references point into the instance.
  Probe* hp = hero->Get<Probe>();
  EXPECT_EQ(hp->other.get(), hero->FindChild("Gun"));
  EXPECT_EQ(hp->otherProbe.get(), hero->FindChild("Gun")->Get<Probe>());
  EXPECT_EQ(hp->list[0].get(), hero);
  EXPECT_EQ(hp->list[2].get(), hero->FindChild("Shield"));
  // Access by object, component and field name reaches the same storage as the typed pointer: the
  // 11 written by name is read back through hp.
  EXPECT_EQ(g.Field("Hero", "Probe", "value"), 9);
  EXPECT_TRUE(g.SetField("Hero", "Probe", "value", 11));
  EXPECT_EQ(hp->value, 11);
}

TEST_F(SceneDataTest, EveryOnCreateOfAScenePrecedesAnyStart) {
  g.LoadScene("Basic");
  g.Step(1);
  // The start value lies far above any list index, so the first Start found replaces it through
  // std::min.
  int lastCreate = -1, firstStart = 1 << 30;
  for (size_t i = 0; i < ev().list.size(); ++i) {
    const std::string& e = ev().list[i];
    if (e.ends_with(".OnCreate")) lastCreate = static_cast<int>(i);
    if (e.ends_with(".Start")) firstStart = std::min(firstStart, static_cast<int>(i));
  }
  // Index 3 or more means at least four entries up to the last creation, so the order is not
  // judged on an empty or nearly empty list.
  EXPECT_GE(lastCreate, 3);
  EXPECT_LT(lastCreate, firstStart);
  EXPECT_EQ(ev().Count("Sleeper.OnCreate"), 0u);  // inactive: waits for its activation
  EXPECT_EQ(ev().Count("Shield.OnCreate"), 0u);
}

TEST_F(SceneDataTest, LookupsNeverSeeTemplatesOrInactiveObjects) {
  g.LoadScene("Basic");
  // The prefab field gives direct access to the template, which the scene's own lookups must hide.
  SceneObject* ship = g.scene().Find("Boot")->Get<Probe>()->prefab.get();
  ASSERT_NE(ship, nullptr);
  EXPECT_TRUE(ship->IsTemplate());
  EXPECT_FALSE(ship->InLoadedScene());
  // A template counts as inactive in the hierarchy whatever its own flag says. The flag is kept
  // because it decides whether a clone starts out active.
  EXPECT_FALSE(ship->ActiveInHierarchy());
  EXPECT_TRUE(ship->ActiveSelf());                          // the authored flag
  EXPECT_EQ(g.scene().FindAllWithTag("Enemy").size(), 0u);  // only the template is "Enemy"
  EXPECT_EQ(g.scene().Find("Sleeper"), nullptr);
  EXPECT_EQ(g.scene().Find("Shield"), nullptr);
  EXPECT_TRUE(g.scene().Find("Hero")->InLoadedScene());
}

TEST_F(SceneDataTest, InstantiateClonesWithRemappedReferencesNameAndAuthoredActiveFlag) {
  g.LoadScene("Basic");
  Probe* boot = g.scene().Find("Boot")->Get<Probe>();
  // Instantiate is called through the component and places the clone by position and rotation,
  // which replace those of the template.
  SceneObject* clone = boot->Instantiate(boot->prefab, Vec3(7, 8, 0), 45.0f);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "Ship");
  EXPECT_EQ(clone->tag(), "Enemy");
  EXPECT_TRUE(clone->ActiveInHierarchy());
  EXPECT_FALSE(clone->FindChild("Shield")->ActiveSelf());
  EXPECT_NEAR(clone->transform().rotation(), 45, 1e-4);
  Probe* p = clone->Get<Probe>();
  // The 3 is the template's own value; Hero, made from data with an override, has 9.
  EXPECT_EQ(p->value, 3);
  EXPECT_EQ(p->other.get(), clone->FindChild("Gun"));
  // The remapping works in both directions: the root refers to its child, and the child refers
  // back to the cloned root, not to the template's.
  EXPECT_EQ(clone->FindChild("Gun")->Get<Probe>()->other.get(), clone);
  EXPECT_EQ(p->list[2].get(), clone->FindChild("Shield"));
  // Found at once; its OnCreate/OnEnable ran inside the call.
  EXPECT_EQ(g.scene().FindWithTag("Enemy"), clone);
  EXPECT_EQ(ev().Count("Ship.OnEnable"), 1u);

  // A template whose authored flag is off clones inactive; template edits reach new clones.
  SceneObject* hiddenTpl = g.game().scenes().Template("Hidden").get();
  // The edit goes to the shared template in memory before the clone is made, so the clone copies
  // 6. Clones taken later in the same game would get it as well.
  hiddenTpl->Get<Probe>()->value = 6;
  SceneObject* hidden = g.scene().Instantiate(*hiddenTpl);
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_EQ(hidden->Get<Probe>()->value, 6);
  // An inactive clone has not run OnCreate, which waits for its first activation as with any other
  // inactive object.
  EXPECT_EQ(ev().Count("Hidden.OnCreate"), 0u);
}

TEST_F(SceneDataTest, NestedTemplatesAndInstantiateUnderAParent) {
  g.LoadScene("Basic");
  TemplateRef nested = g.game().scenes().Template("Nested");
  SceneObject* parent = g.scene().Find("Parent");
  SceneObject* n = g.scene().Instantiate(nested, parent);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Parent(), parent);
  SceneObject* inner = n->FindChild("Inner");
  ASSERT_NE(inner, nullptr);
  // Inner's reference must lead to the Gun below this Inner, so references are resolved for the
  // nested part on its own and not just from the outer root.
  EXPECT_EQ(inner->Get<Probe>()->other.get(), inner->FindChild("Gun"));
  // A template reference is not remapped like an object reference: the clone still points at the
  // one shared template.
  EXPECT_EQ(n->Get<Probe>()->prefab.get(), g.game().scenes().Template("Hidden").get());
}

// One broken scene and the error it must raise. The pointer is compared in full, while the scene
// name and the expectation need only occur in the error's file name and text.
struct BadCase {
  const char* scene;
  const char* pointer;
  const char* expectation;
};

class SceneDataErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SceneDataErrorTest, BadDataNamesFilePointerAndExpectation) {
  TestGame g(FixtureOptions());
  // A good scene is loaded first so that there is something to lose: a failed load must leave it
  // in place and usable.
  g.LoadScene("Second");
  const BadCase& c = GetParam();
  try {
    g.LoadScene(c.scene);
    // FAIL returns from the test, so it is reached only when the bad scene loaded without an
    // exception.
    FAIL() << "no error for " << c.scene;
  } catch (const LoadError& e) {
    EXPECT_NE(e.file().find(c.scene), std::string::npos) << e.what();
    // An empty pointer stands for the whole document, as in the cases where the file cannot be
    // read or parsed and no single value is to blame.
    EXPECT_EQ(e.pointer(), c.pointer) << e.what();
    EXPECT_NE(e.expectation().find(c.expectation), std::string::npos) << e.what();
  }
  // The scene that was loaded stays.
  EXPECT_EQ(g.scene().name(), "Second");
  EXPECT_NE(g.scene().Find("Second"), nullptr);
}

// Each case runs as a test of its own, so one failure does not hide the others. Indices in the
// pointers count from zero: "/objects/1/components/0/valu" is the first component of the second
// object, and the path ends at the key that was not recognised.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDataErrorTest,
    ::testing::Values(
        BadCase{"BadField", "/objects/1/components/0/valu", "unknown field \"valu\""},
        BadCase{"BadValue", "/objects/0/components/0/list/1", "expected an object reference"},
        BadCase{"BadRef", "/objects/0/components/0/other", "no object \"Nobody\""},
        BadCase{"BadType", "/objects/0/components/0/type", "registered component type"},
        BadCase{"BadTemplate", "/objects/0/components/0/prefab", "loadable template"},
        BadCase{"BadLoop", "/objects/0/template", "does not contain itself"},
        BadCase{"BadJson", "", "valid JSON"}, BadCase{"BadLayer", "/objects/0/layer", "layer name"},
        BadCase{"BadComponentRef", "/objects/0/components/0/otherProbe", "with a Probe"},
        BadCase{"Absent", "", "readable file"},
        // Numbers no field can hold are errors, never conversions or aborts.
        BadCase{"BadHugeNumber", "", "valid JSON"},
        BadCase{"BadFloatRange", "/objects/0/rotation", "within the range"},
        BadCase{"BadIntRange", "/objects/0/components/0/value", "fits 32 bits"},
        BadCase{"BadLayer32", "/objects/0/layer", "layer number 0..31"},
        BadCase{"BadLayerWrap", "/objects/0/layer", "layer number 0..31"},
        BadCase{"BadDeep", "", "nested at most"},
        BadCase{"BadChildTemplate", "/objects/0/template", "loadable template"}));

// Scene and template names are names inside their folders, never paths to other files.
TEST(SceneDataNames, PathsAreRefusedAsSceneAndTemplateNames) {
  TestGame g(FixtureOptions());
  // Covers a way up and across, an absolute path, the bare parent folder, a leading dot and a
  // backslash. Both entry points must refuse each one, scenes and templates alike.
  for (const char* name : {"../templates/Ship", "/etc/passwd", "..", ".hidden", "a\\b"}) {
    try {
      g.LoadScene(name);
      FAIL() << "loaded " << name;
    } catch (const LoadError& e) {
      EXPECT_NE(e.expectation().find("not a path"), std::string::npos) << e.what();
    }
    EXPECT_THROW(g.game().scenes().Template(name), LoadError) << name;
  }
  // The plain name of a template that was refused as a path above still loads, so the check
  // rejects the form of the name and not the template.
  EXPECT_NO_THROW(g.game().scenes().Template("Ship"));
}

// A template that fails half way leaves nothing of itself in the template store, and a later
// use of it fails again rather than finding a partial object.
TEST(SceneDataNames, AFailedTemplateLeavesNoPartialObjects) {
  TestGame g(FixtureOptions());
  g.LoadScene("Second");
  Scene& store = g.game().scenes().templates();
  // Counted after the good scene is loaded, so whatever that scene brought into the store is
  // already part of the baseline.
  const size_t before = store.ObjectCount();
  EXPECT_THROW(g.game().scenes().Template("BadChild"), LoadError);
  // Destroyed objects may stay counted until they are removed, so the store is swept before its
  // size is compared.
  store.RemoveDestroyed();
  EXPECT_EQ(store.ObjectCount(), before);
  // The second failure comes through a scene load instead of a direct request, and it too must
  // leave the store at its old size.
  EXPECT_THROW(g.LoadScene("BadChildTemplate"), LoadError);
  store.RemoveDestroyed();
  EXPECT_EQ(store.ObjectCount(), before);
}

}  // namespace
}  // namespace rk::test
