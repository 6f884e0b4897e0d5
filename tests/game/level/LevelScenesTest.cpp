// Every level scene that exists agrees with the level table and can be won: it loads, its
// goal is the table's unit count, it names the table's successor, its counted units (asleep
// or awake) can supply that many kills, and all of them start inside its borders. A snake's
// segment count is random, so its segments count at the least it can have.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/data/DataJson.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderable.h"
#include "engine/testing/TestGame.h"
#include "game/combat/Health.h"
#include "game/creatures/SnakePart.h"
#include "game/level/CheckIfCreatureIsAlive.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelGoals.h"
#include "game/world/PlayTooltip.h"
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

nlohmann::json SceneJson(const std::string& code) {
  return ReadDataJsonFile(std::string(ROCKET_DATA_DIR) + "/scenes/" + code + ".json");
}

bool HasTooltip(const nlohmann::json& object) {
  for (const auto& c : object.value("components", nlohmann::json::array())) {
    if (c.value("type", "") == "PlayTooltip") return true;
  }
  return false;
}

// Every play tooltip of a level has a text and a subject the player can meet: an object that
// shows on screen when it frames its own object, or an object of the scene when it waits for
// that object's death.
class LevelTooltipsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelTooltipsTest, EveryTooltipHasATextAndASubject) {
  const std::string code = GetParam();
  const nlohmann::json doc = SceneJson(code);
  rk::TestGame g;
  g.LoadScene(code);
  for (const auto& o : doc["objects"]) {
    if (!HasTooltip(o)) continue;
    const std::string name = o["name"];
    SceneObject* subject = g.scene().Find(name);
    ASSERT_NE(subject, nullptr) << name;
    for (const auto& c : o["components"]) {
      if (c.value("type", "") != "PlayTooltip") continue;
      EXPECT_FALSE(c.value("textToDisplay", "").empty()) << name << " shows an empty tooltip";
      if (c.value("thisObjectTriggersTooltip", true)) {
        const bool drawn = subject->Get<Renderable>() != nullptr ||
                           subject->FindInChildren<Renderable>() != nullptr;
        EXPECT_TRUE(drawn) << name << " never comes on screen, so its tooltip never shows";
      } else if (c.contains("gameObjectDeathTrigger")) {
        const std::string watched = c["gameObjectDeathTrigger"];
        EXPECT_NE(g.scene().Find(watched), nullptr) << name << " waits for " << watched;
      } else {
        EXPECT_TRUE(c.value("useExternalTrigger", false))
            << name << "'s tooltip has no subject and shows at the start";
      }
    }
  }
}

// What a scene or template object brings into a level: its own template and every template
// its fields name (bulk spawners, drops, children), followed through those templates.
class KindsOfALevel {
 public:
  std::set<std::string> Of(const nlohmann::json& node) {
    std::set<std::string> kinds;
    Walk(node, "", kinds);
    return kinds;
  }

  const nlohmann::json* Template(const std::string& name) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
      const std::string path = std::string(ROCKET_DATA_DIR) + "/templates/" + name + ".json";
      nlohmann::json t = std::filesystem::exists(path) ? ReadDataJsonFile(path) : nlohmann::json();
      it = templates_.emplace(name, std::move(t)).first;
    }
    return it->second.is_null() ? nullptr : &it->second;
  }

 private:
  void Walk(const nlohmann::json& node, const std::string& key, std::set<std::string>& kinds) {
    if (node.is_object()) {
      for (const auto& [k, v] : node.items()) Walk(v, k, kinds);
    } else if (node.is_array()) {
      for (const auto& v : node) Walk(v, key, kinds);
    } else if (node.is_string() && key != "name") {
      const std::string name = node;
      if (kinds.count(name) != 0) return;
      if (const nlohmann::json* t = Template(name)) {
        kinds.insert(name);
        Walk(*t, "", kinds);
      }
    }
  }

  std::map<std::string, nlohmann::json> templates_;
};

// A tooltip teaches a kind where the player first meets it: its subject's kind (the template
// it is made from, or the object's own name) is in no level before it in the chain. Tooltips
// on the rocket itself teach its own parts and may come in any level.
TEST(LevelTooltips, EachKindIsTaughtInTheFirstLevelThatHoldsIt) {
  const LevelCatalogue table =
      LevelCatalogue::LoadFile(std::string(ROCKET_DATA_DIR) + "/" + kLevelCatalogueFile);
  KindsOfALevel kinds;
  std::map<std::string, std::string> seenIn;  // kind -> first level that holds it
  int tooltips = 0;
  for (const LevelInfo& l : table.levels()) {
    if (!std::filesystem::exists(std::string(ROCKET_DATA_DIR) + "/scenes/" + l.code + ".json")) {
      continue;
    }
    const nlohmann::json doc = SceneJson(l.code);
    std::set<std::string> here;
    for (const auto& o : doc["objects"]) {
      const std::string kind = o.value("template", o.value("name", ""));
      here.insert(kind);
      for (const std::string& k : kinds.Of(o)) here.insert(k);
      if (!HasTooltip(o)) continue;
      ++tooltips;
      const nlohmann::json* t = o.contains("template") ? kinds.Template(kind) : nullptr;
      if (t != nullptr && t->value("tag", "") == "Player") continue;
      if (const auto earlier = seenIn.find(kind); earlier != seenIn.end()) {
        ADD_FAILURE() << l.code << " teaches " << kind << ", met before in " << earlier->second;
      }
    }
    for (const std::string& k : here) seenIn.emplace(k, l.code);
  }
  EXPECT_GT(tooltips, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScenesTest, ::testing::ValuesIn(ExistingLevelScenes()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Levels, LevelTooltipsTest,
                         ::testing::ValuesIn(LevelScenesWith("PlayTooltip")),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Levels, BossWormholeTest,
                         ::testing::ValuesIn(LevelScenesWith("WormholeOnDeath")),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace rk::game
