// The first levels populate themselves with real destructible targets whose deaths count
// toward the level goals.
#include <gtest/gtest.h>

#include "engine/data/SceneLoader.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/testing/TestGame.h"
#include "game/combat/Health.h"
#include "game/level/LevelGoals.h"

namespace rk::game::testing {
namespace {

struct LevelCase {
  const char* level;
  int rocks;
  int structures;
};

class LevelTargetsTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTargetsTest, TargetsAppearAndTheirDeathsCount) {
  const LevelCase& c = GetParam();
  TestGame g;
  g.LoadScene(c.level);
  g.RunFor(2.0f);
  std::vector<Health*> targets;
  int rocks = 0, structures = 0;
  g.scene().ForEachObject([&](SceneObject& o) {
    if (o.name() == "Rock") ++rocks;
    if (o.name() == "Structure") ++structures;
    if (o.name() == "Rock" || o.name() == "Structure") targets.push_back(o.Get<Health>());
  });
  EXPECT_EQ(rocks, c.rocks);
  EXPECT_EQ(structures, c.structures);
  LevelGoals* goals = g.Get<LevelGoals>("LevelGoals");
  ASSERT_NE(goals, nullptr);
  int before = goals->currentKills;
  for (Health* h : targets) {
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->healthInitialised);
    h->AdjustHealth(-999.0f, nullptr, true);
  }
  EXPECT_EQ(goals->currentKills - before, c.rocks + c.structures);
  g.RunFor(1.0f);  // explosions, debris and drops follow without trouble
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTargetsTest,
                         // A02 also drops a first rock from its creator area at once.
                         ::testing::Values(LevelCase{"A01", 6, 1}, LevelCase{"A02", 16 + 1, 2},
                                           LevelCase{"A03", 8, 2}),
                         [](const auto& info) { return std::string(info.param.level); });

// The road of a kill in a real level: a player bullet strikes a rock, the rock dies, the
// kill is counted, and the explosion, debris and drop appear.
TEST(LevelKillTest, BulletContactKillsARockAndCountsIt) {
  TestGame g;
  g.SetFrameTime(0.02f);
  g.LoadScene("A01");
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
  EXPECT_EQ(goals->currentKills - before, 1);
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
