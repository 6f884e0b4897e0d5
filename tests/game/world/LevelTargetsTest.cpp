// The first levels populate themselves with real destructible targets whose deaths count
// toward the level goals.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rk::game::testing
