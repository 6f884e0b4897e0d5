// Every level scene that exists agrees with the level table and can be won: it loads, its
// goal is the table's unit count, it names the table's successor, its counted units (asleep
// or awake) can supply that many kills, and all of them start inside its borders. A snake's
// segment count is random, so its segments count at the least it can have.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/LineRenderer.h"
#include "engine/testing/TestGame.h"
#include "game/combat/Health.h"
#include "game/creatures/SnakePart.h"
#include "game/level/CheckIfCreatureIsAlive.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelGoals.h"
#include "game/world/WormholeOnDeath.h"

namespace rk::game {
namespace {

std::vector<std::string> ExistingLevelScenes() {
  const LevelCatalogue table =
      LevelCatalogue::LoadFile(std::string(ROCKET_DATA_DIR) + "/" + kLevelCatalogueFile);
  std::vector<std::string> codes;
  for (const LevelInfo& l : table.levels()) {
    if (std::filesystem::exists(std::string(ROCKET_DATA_DIR) + "/scenes/" + l.code + ".json")) {
      codes.push_back(l.code);
    }
  }
  return codes;
}

void BorderBox(rk::TestGame& g, Vec2& lo, Vec2& hi) {
  SceneObject* line = g.game().scene().Find("BorderLine");
  ASSERT_NE(line, nullptr);
  lo = {1e9f, 1e9f};
  hi = {-1e9f, -1e9f};
  for (const Vec3& p : line->Get<LineRenderer>()->positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
}

bool Inside(Vec3 p, Vec2 lo, Vec2 hi) {
  return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y;
}

// The existing level scenes whose file names `component`.
std::vector<std::string> LevelScenesWith(const std::string& component) {
  std::vector<std::string> codes;
  for (const std::string& code : ExistingLevelScenes()) {
    std::ifstream file(std::string(ROCKET_DATA_DIR) + "/scenes/" + code + ".json");
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    if (text.find("\"" + component + "\"") != std::string::npos) codes.push_back(code);
  }
  return codes;
}

class LevelScenesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelScenesTest, SceneAgreesWithTheTableAndItsUnitsCanMeetTheGoal) {
  const std::string code = GetParam();
  rk::TestGame g;
  g.LoadScene(code);
  // Long enough for the bulk spawners and for far units to fall asleep.
  g.RunFor(0.5f);
  const LevelInfo* info = LevelCatalogue::Of(g.game()).Find(code);
  ASSERT_NE(info, nullptr);
  LevelGoals* goals = g.Get<LevelGoals>("LevelGoals");
  ASSERT_NE(goals, nullptr);
  EXPECT_EQ(goals->killsRequired, std::stoi(info->units));
  EXPECT_EQ(goals->nameOfNextLevel, info->next);

  Vec2 lo, hi;
  BorderBox(g, lo, hi);
  int supply = 0;
  g.scene().ForEachObject([&](SceneObject& o) {
    const Health* h = o.Get<Health>();
    if (h == nullptr || !h->deathContributesToGoal || h->pooledBullet) return;
    ++supply;
    const Vec3 p = o.transform().position();
    EXPECT_TRUE(Inside(p, lo, hi))
        << o.name() << " at " << p.x << ", " << p.y << " is outside the borders";
  });
  g.scene().ForEachEnabled<SnakePart>([&](SnakePart& head) {
    supply += std::max(0, head.nominalSnakeParts - 2) - head.SegmentCount();
  });
  EXPECT_GE(supply, goals->killsRequired);

  // A wormhole brought in by a unit's death waits beyond the borders, and its unit exists.
  auto inside = [&](Vec3 p) { return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y; };
  g.scene().ForEachObject([&](SceneObject& o) {
    const WormholeOnDeath* w = o.Get<WormholeOnDeath>();
    if (w == nullptr) return;
    EXPECT_NE(w->objectToMonitor.get(), nullptr) << o.name() << " watches nothing";
    const SceneObject* hole = w->wormholeInstance.get();
    ASSERT_NE(hole, nullptr) << o.name() << " has no wormhole";
    EXPECT_FALSE(inside(hole->transform().position())) << o.name() << "'s wormhole starts inside";
    if (w->optionalWormhole2) {
      EXPECT_TRUE(inside(w->optionalWormhole2NewPosition)) << o.name() << "'s trip ends outside";
    }
  });

  // A second goal shows only without an end circle, and a level that names creatures to
  // protect checks them from its first slot (the check never starts otherwise).
  int checks = 0;
  g.scene().ForEachObject([&](SceneObject& o) {
    const CheckIfCreatureIsAlive* check = o.Get<CheckIfCreatureIsAlive>();
    if (check == nullptr) return;
    ++checks;
    EXPECT_NE(check->creatureToCheck.get(), nullptr) << o.name() << " leaves its first slot empty";
  });
  if (!goals->optionalSecondGoal.empty()) {
    EXPECT_FALSE(goals->endOfLevelCircle) << code << " has a second goal and an end circle";
    EXPECT_EQ(checks, 1) << code << " names a second goal but protects nothing";
  }
}

// A boss that opens a wormhole when it dies: the wormhole waits outside the borders, the boss
// counts towards the goal, and once it is gone the wormhole stands where it died.
class BossWormholeTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BossWormholeTest, WaitsOutsideTheBordersAndOpensWhereTheBossDies) {
  rk::TestGame g;
  g.LoadScene(GetParam());
  g.RunFor(3.5f);  // past the start dialog and its countdown: the level's clock runs
  std::vector<WormholeOnDeath*> watchers;
  g.scene().ForEachObject([&](SceneObject& o) {
    if (auto* w = o.Get<WormholeOnDeath>()) watchers.push_back(w);
  });
  ASSERT_FALSE(watchers.empty());
  Vec2 lo, hi;
  BorderBox(g, lo, hi);
  for (WormholeOnDeath* w : watchers) {
    SceneObject* boss = w->objectToMonitor.get();
    SceneObject* hole = w->wormholeInstance.get();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(hole, nullptr);
    const Health* h = boss->Get<Health>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->deathContributesToGoal);
    EXPECT_FALSE(Inside(hole->transform().position(), lo, hi));
    const Vec3 where = boss->transform().position();
    g.scene().Destroy(*boss);
    g.RunFor(w->delay + 0.7f);
    EXPECT_NEAR(hole->transform().position().x, where.x, 0.5f);
    EXPECT_NEAR(hole->transform().position().y, where.y, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScenesTest, ::testing::ValuesIn(ExistingLevelScenes()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Levels, BossWormholeTest,
                         ::testing::ValuesIn(LevelScenesWith("WormholeOnDeath")),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace rk::game
