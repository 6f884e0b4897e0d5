// The scheduler of hostile craft: the weighted pattern draw, the two health modes and the
// setup rules of a new craft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/ai/CraftFixture.h"

namespace rk::game::testing {
namespace {

class FlightPatternsTest : public CraftArena {};

struct WeightCase {
  std::vector<float> weights;
  std::vector<double> expected;  // chances per entry
};

// A pattern is kept with probability min(weight, 1), so chances follow the capped weights.
TEST_F(FlightPatternsTest, PatternDrawFollowsCappedWeights) {
  const std::vector<WeightCase> cases = {
      {{2.0f, 1.0f}, {0.5, 0.5}},
      {{0.5f, 1.0f}, {1.0 / 3.0, 2.0 / 3.0}},
      {{1.0f, 1.0f, 1.0f, 1.0f}, {0.25, 0.25, 0.25, 0.25}},
      {{0.2f, 0.2f, 0.6f}, {0.2, 0.2, 0.6}},
  };
  const char* names[] = {"Hover", "StrategicBackwards", "RestoreIdealRange", "ShortDiagonalCross"};
  SceneObject& o = game.scene().CreateObject("Craft");
  FlightPatterns& fp = o.AddComponent<FlightPatterns>();
  fp.player = player;
  constexpr int kDraws = 6000;
  for (const WeightCase& c : cases) {
    fp.attackPs = c.weights;
    fp.attackFs.assign(names, names + c.weights.size());
    std::vector<int> counts(c.weights.size(), 0);
    for (int n = 0; n < kDraws; ++n) {
      fp.PickBehaviour();
      int picked = 0;
      for (size_t i = 0; i < c.weights.size(); ++i) {
        if (fp.IsScheduled(names[i])) {
          ++counts[i];
          ++picked;
        }
      }
      ASSERT_EQ(picked, 1);
      fp.CancelAll();
    }
    for (size_t i = 0; i < c.weights.size(); ++i) {
      EXPECT_NEAR(counts[i] / static_cast<double>(kDraws), c.expected[i], 0.025)
          << "entry " << i << " of " << c.weights.size();
    }
  }
}

TEST_F(FlightPatternsTest, AttackListKeepsPositiveWeightsInOrderAndGrowsOnEveryStart) {
  FlightPatterns& fp = Craft("CraftFighter", {10.0f, 0.0f}, 180.0f);
  NoPatterns(fp);
  fp.longDiagonalCross = 0.7f;
  fp.hover = 2.0f;
  fp.forcedCollision = -1.0f;
  game.RunFor(0.2f);
  ASSERT_TRUE(fp.initialised);
  EXPECT_EQ(fp.attackFs, (std::vector<std::string>{"Hover", "LongDiagonalCross"}));
  fp.StartPublic();
  EXPECT_EQ(fp.attackFs.size(), 4u);
  EXPECT_EQ(fp.attackPs, (std::vector<float>{2.0f, 0.7f, 2.0f, 0.7f}));
}

TEST_F(FlightPatternsTest, StartHeadingRules) {
  struct Case {
    float forced;
    float lo, hi;  // expected rotation range (degrees in [0, 360))
  };
  const std::vector<Case> cases = {
      {90.0f, 60.0f, 120.0f}, {998.0f, 45.0f, 45.0f}, {-2.0f, 45.0f, 45.0f}, {0.0f, 0.0f, 360.0f}};
  for (const Case& c : cases) {
    FlightPatterns& fp = Craft("CraftDrone", {30.0f, 30.0f}, 45.0f);
    fp.forcedStartAngle = c.forced;
    fp.Initialise();
    const float r = fp.transform().rotation();
    EXPECT_GE(r + 1e-3f, c.lo) << c.forced;
    EXPECT_LE(r - 1e-3f, c.hi) << c.forced;
  }
  FlightPatterns& random = Craft("CraftDrone", {30.0f, -30.0f}, 45.0f);
  random.forcedStartAngle = -1.0f;
  random.Initialise();
  const float r = random.transform().rotation();
  EXPECT_FLOAT_EQ(r, std::round(r));  // a whole-degree random heading
}

TEST_F(FlightPatternsTest, RangesAreRandomisedWithinTenPercent) {
  FlightPatterns& fp = Craft("CraftFighter", {30.0f, 0.0f});
  const float shoot = fp.shootRange, chase = fp.chaseRange, back = fp.backwardsPower;
  fp.Initialise();
  EXPECT_GE(fp.shootRange, shoot * 0.9f - 1e-4f);
  EXPECT_LE(fp.shootRange, shoot * 1.1f + 1e-4f);
  EXPECT_GE(fp.chaseRange, chase * 0.9f - 1e-4f);
  EXPECT_LE(fp.chaseRange, chase * 1.1f + 1e-4f);
  EXPECT_LE(fp.backwardsPower, back * 0.9f + 1e-4f);  // negative power: the factor makes it smaller
  EXPECT_GE(fp.backwardsPower, back * 1.1f - 1e-4f);
  EXPECT_FLOAT_EQ(fp.startPower, fp.power);
}

// Below 40 % health the craft backs off; below 20 % it flees at full power for 6 s, steering
// away from the rocket, and the fleeing thrust holds through the whole mode.
TEST_F(FlightPatternsTest, HealthModesTakeControlAtTheirThresholds) {
  FlightPatterns& fp = Craft("CraftFighter", {8.0f, 0.0f}, 180.0f);
  fp.bulletPrefabToShoot = TemplateRef();  // no shooting in this test
  NoPatterns(fp);                          // a scheduler pass every 0.2 s
  game.RunFor(1.0f);
  ASSERT_TRUE(fp.initialised);
  Health* health = Health::Of(fp.object());
  ASSERT_NE(health, nullptr);

  health->AdjustHealth(-0.59f * health->maxHealth, nullptr, false);  // 41 %: no mode yet
  game.RunFor(3.0f);
  auto traced = [&](const std::string& text) {
    return std::any_of(fp.logList.begin(), fp.logList.end(),
                       [&](const std::string& l) { return l.rfind(text, 0) == 0; });
  };
  EXPECT_FALSE(traced("BackwardsWhenHealthBelow40"));

  health->AdjustHealth(-0.02f * health->maxHealth, nullptr, false);  // 39 %
  for (int i = 0; i < 150 && !traced("BackwardsWhenHealthBelow40"); ++i) game.Step(1);
  EXPECT_TRUE(traced("BackwardsWhenHealthBelow40(). Power = "));
  EXPECT_FLOAT_EQ(fp.power, fp.backwardsPower);
  EXPECT_FALSE(traced("FleeWhenHealthBelow20"));

  // Back in front of the rocket (the mode backs away), then below 20 %.
  fp.transform().SetPosition({8.0f, 0.0f, 0.0f});
  fp.object().Get<Body>()->SetVelocity({0.0f, 0.0f});

  health->AdjustHealth(-0.2f * health->maxHealth, nullptr, false);  // 19 %
  float fleeStart = -1.0f;
  for (int i = 0; i < 200 && fleeStart < 0.0f; ++i) {
    game.Step(1);
    if (fp.behaviourMode == "flee") fleeStart = Now();
  }
  ASSERT_GT(fleeStart, 0.0f) << "flee mode never started";
  EXPECT_TRUE(traced("FleeWhenHealthBelow20(). Power = "));
  const Vec2 rocket = player->transform().position().xy();
  const float startDistance = Distance(fp.transform().position().xy(), rocket);
  while (Now() < fleeStart + 5.8f) {
    game.Step(1);
    ASSERT_EQ(fp.behaviourMode, "flee") << "at " << Now() - fleeStart << " s";
    ASSERT_FLOAT_EQ(fp.power, fp.startPower) << "at " << Now() - fleeStart << " s";
  }
  EXPECT_GT(Distance(fp.transform().position().xy(), rocket), startDistance + 10.0f);
  game.RunFor(0.5f);
  EXPECT_NE(fp.behaviourMode, "flee");  // the next pass takes the craft back into attack mode
}

TEST_F(FlightPatternsTest, TorqueHasAThreeDegreeDeadBand) {
  struct Case {
    float heading;  // craft rotation; the rocket is straight along +x from the craft
    bool turns;
  };
  const std::vector<Case> cases = {{3.0f, false}, {-2.0f, false}, {10.0f, true}, {-100.0f, true}};
  for (const Case& c : cases) {
    FlightPatterns& fp = Craft("CraftFighter", {-10.0f, 0.0f}, c.heading);
    NoPatterns(fp);
    fp.Initialise();
    fp.RotateToTarget();
    // Rounding of the heading may leave a vanishing torque at exactly 3 degrees.
    EXPECT_EQ(std::fabs(fp.torqueFactor) > 1e-3f, c.turns) << c.heading;
    if (c.turns) {
      EXPECT_EQ(fp.torqueFactor < 0.0f, c.heading > 0.0f) << c.heading;
    }
    game.scene().Destroy(fp.object());
    game.Step(1);
  }
}

TEST_F(FlightPatternsTest, LostCraftReappearsBesideTheRocket) {
  FlightPatterns& far = Craft("CraftDrone", {1000.5f, 0.0f});
  FlightPatterns& edge = Craft("CraftDrone", {0.0f, -1000.0f});
  game.RunFor(0.3f);
  far.InvokeManager();
  edge.InvokeManager();
  const Vec2 d = far.transform().position().xy();
  EXPECT_GE(std::fabs(d.x), 20.0f);
  EXPECT_LE(std::fabs(d.x), 40.0f);
  EXPECT_TRUE((d.y >= 40.0f && d.y <= 60.0f) || (d.y >= -20.0f && d.y <= 0.0f)) << d.y;
  EXPECT_FLOAT_EQ(edge.transform().position().y, -1000.0f);
}

}  // namespace
}  // namespace rk::game::testing
