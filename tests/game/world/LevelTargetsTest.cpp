// The first levels populate themselves with real destructible objects: rocks and outposts are
// scenery that can be shot to pieces, and exactly the level's units (its hostile craft) count
// toward the goal.
#include <gtest/gtest.h>

#include <set>

#include "engine/data/SceneLoader.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/testing/TestGame.h"
#include "game/combat/Health.h"
#include "game/level/LevelGoals.h"
#include "game/world/ObjectCreatorArea.h"
#include "game/world/SpawnInBulk.h"

namespace rk::game::testing {
namespace {

struct LevelCase {
  const char* level;
  int rocks;
  int structures;
};

class LevelTargetsTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTargetsTest, TargetsAppearAndOnlyUnitsCount) {
  const LevelCase& c = GetParam();
  TestGame g;
  g.LoadScene(c.level);
  g.RunFor(2.0f);
  std::vector<Health*> scenery, units;
  int rocks = 0, structures = 0;
  g.scene().ForEachObject([&](SceneObject& o) {
    if (o.name() == "Rock") ++rocks;
    if (o.name() == "Structure") ++structures;
    if (o.name() == "Rock" || o.name() == "Structure") scenery.push_back(o.Get<Health>());
    if (Health* h = o.Get<Health>(); h && h->deathContributesToGoal && o.ActiveInHierarchy()) {
      units.push_back(h);
    }
  });
  EXPECT_EQ(rocks, c.rocks);
  EXPECT_EQ(structures, c.structures);
  LevelGoals* goals = g.Get<LevelGoals>("LevelGoals");
  ASSERT_NE(goals, nullptr);
  EXPECT_EQ(static_cast<int>(units.size()), goals->killsRequired);
  const int before = goals->currentKills;
  for (Health* h : scenery) {
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->healthInitialised);
    h->AdjustHealth(-999.0f, nullptr, true);
  }
  EXPECT_EQ(goals->currentKills, before);
  for (Health* h : units) h->AdjustHealth(-999.0f, nullptr, true);
  EXPECT_EQ(goals->currentKills - before, goals->killsRequired);
  g.RunFor(1.0f);  // explosions, debris and drops follow without trouble
}

// Every unit that counts toward the goal is on a hostile layer, so that tap-to-face, the allied
// masks and the autopilot see it as an enemy: units placed in the scene, units a bulk spawner
// creates (on the spawner's own layer), units a creator area makes, and the ones alive in play.
TEST_P(LevelTargetsTest, EveryGoalUnitIsOnAHostileLayer) {
  TestGame g;
  g.LoadScene(GetParam().level);
  const std::set<int> hostile = {g.game().LayerByName("HostileLife"),
                                 g.game().LayerByName("HostileObjects"),
                                 g.game().LayerByName("BuildingPartsHostile")};
  auto counts = [](const SceneObject* o) {
    const Health* h = o ? o->Get<Health>() : nullptr;
    return h != nullptr && h->deathContributesToGoal;
  };
  int goalSources = 0;
  g.scene().ForEachObject([&](SceneObject& o) {
    if (counts(&o)) {
      ++goalSources;
      EXPECT_TRUE(hostile.count(o.layer())) << o.name() << " on layer " << o.layer();
    }
    if (auto* bulk = o.Get<SpawnInBulk>()) {
      for (const TemplateRef* t :
           {&bulk->prefab1, &bulk->prefab2, &bulk->prefab3, &bulk->prefab4, &bulk->prefab5,
            &bulk->prefab6, &bulk->prefab7, &bulk->prefab8, &bulk->prefab9}) {
        if (!counts(t->get())) continue;
        ++goalSources;
        EXPECT_TRUE(hostile.count(o.layer()))
            << o.name() << " spawns " << t->get()->name() << " on layer " << o.layer();
      }
    }
    if (auto* area = o.Get<ObjectCreatorArea>(); area && counts(area->prefabToSpawn.get())) {
      ++goalSources;
      EXPECT_TRUE(hostile.count(area->prefabToSpawn.get()->layer())) << o.name();
    }
  });
  EXPECT_GT(goalSources, 0);
  g.RunFor(2.0f);
  g.scene().ForEachObject([&](SceneObject& o) {
    if (o.ActiveInHierarchy() && counts(&o)) {
      EXPECT_TRUE(hostile.count(o.layer())) << o.name() << " on layer " << o.layer();
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTargetsTest,
                         // A02 also drops a first rock from its creator area at once.
                         ::testing::Values(LevelCase{"A01", 0, 0}, LevelCase{"A02", 16 + 1, 2},
                                           LevelCase{"A03", 8, 2}),
                         [](const auto& info) { return std::string(info.param.level); });

// The road of a kill in a real level: a player bullet strikes a rock and the rock dies with
// its explosion and debris; being scenery, it counts no kill.
TEST(LevelKillTest, BulletContactKillsARockWithoutCountingIt) {
  TestGame g;
  g.SetFrameTime(0.02f);
  g.LoadScene("A02");
  g.RunFor(4.0f);  // through the start countdown
  SceneObject* rock = nullptr;
  g.scene().ForEachObject([&](SceneObject& o) {
    if (rock == nullptr && o.name() == "Rock") rock = &o;
  });
  ASSERT_NE(rock, nullptr);
  SceneObject* rocket = g.scene().FindWithTag("Player");
  ASSERT_NE(rocket, nullptr);
  Vec3 at = rock->transform().position();
  rocket->transform().SetPosition({at.x, at.y - 12.0f, 0.0f});  // within contact range
  g.RunFor(3.1f);                                               // the rock's distance check notices
  LevelGoals* goals = g.Get<LevelGoals>("LevelGoals");
  int before = goals->currentKills;
  Ref<SceneObject> rockRef = rock->ref();
  TemplateRef bar = SceneLoader(g.game()).LoadTemplate("HealthBar");
  for (int shot = 0; shot < 10 && rockRef; ++shot) {
    at = rock->transform().position();
    SceneObject& bullet = g.scene().CreateObject("PlayerBullet");
    bullet.SetLayer(13);
    bullet.SetTag("Bullet");
    bullet.transform().SetPosition({at.x - 3.0f, at.y, 0.0f});
    Body& body = bullet.AddComponent<Body>();
    body.useAutoMass = false;
    body.mass = 0.05f;
    body.gravityScale = 0.0f;
    bullet.AddComponent<CircleCollider>().radius = 0.1f;
    Health& h = bullet.AddComponent<Health>();
    h.healthbarPrefab = bar;
    h.fixedHealthChange = -30.0f;
    g.Step(1);
    body.SetVelocity({25.0f, 0.0f});
    g.RunFor(0.3f);
  }
  EXPECT_FALSE(rockRef);
  EXPECT_EQ(goals->currentKills, before);
  int explosions = 0, debris = 0;
  g.scene().ForEachObject([&](SceneObject& o) {
    explosions += o.name() == "Explosion";
    debris += o.name() == "RockDebris";
  });
  EXPECT_EQ(explosions, 1);
  EXPECT_EQ(debris, 5);
}

}  // namespace
}  // namespace rk::game::testing
