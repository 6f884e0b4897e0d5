// How a hostile craft reacts to what is near it: it brakes when the rocket rushes at it, and
// craft that crowd together push each other apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "game/ai/CraftFixture.h"

namespace rk::game::testing {
namespace {

class FlightPatternsNeighboursTest : public CraftArena {
 protected:
  static bool Traced(const FlightPatterns& fp, const std::string& text) {
    return std::any_of(fp.logList.begin(), fp.logList.end(),
                       [&](const std::string& l) { return l.rfind(text, 0) == 0; });
  }
  void Remove(FlightPatterns& fp) {
    game.scene().Destroy(fp.object());
    game.Step(1);
  }
};

// The craft brakes (backwards thrust, re-planning a second later) once the rocket's speed
// exceeds the remaining gap less 4, within twice its collision distance; a rocket at rest, or
// a fast one still far off, changes nothing.
TEST_F(FlightPatternsNeighboursTest, CraftBrakesWhenTheRocketRushesAtIt) {
  struct Case {
    float distance;
    Vec2 rocketVelocity;
    bool brakes;
  };
  const std::vector<Case> cases = {
      {14.0f, {0.0f, 0.0f}, false},
      {14.0f, {10.0f, 0.0f}, true},   // 10 > 14 - 4 less the ground covered meanwhile
      {14.0f, {7.0f, 0.0f}, false},   // 7 < the gap less 4
      {26.0f, {0.0f, 30.0f}, false},  // fast, but beyond twice the collision distance (20)
  };
  for (const Case& c : cases) {
    player->transform().SetPosition({0.0f, 0.0f, 0.0f});
    FlightPatterns& fp = Tuned({c.distance, 0.0f});
    fp.avoidPlayerCollisions = true;
    fp.backwardsRange = 10.0f;
    fp.shootRange = 5.0f;  // no manoeuvre takes over meanwhile
    player->Get<Body>()->SetVelocity(c.rocketVelocity);
    game.RunFor(0.2f);  // the routine's first check runs when the craft starts (0.1 s)
    EXPECT_EQ(Traced(fp, "AvoidPlayerCollisions(). Power = "), c.brakes) << c.distance;
    if (c.brakes) {
      EXPECT_FLOAT_EQ(fp.power, fp.backwardsPower);
      EXPECT_TRUE(fp.IsScheduled("InvokeManager"));
    } else {
      EXPECT_GE(fp.power, 0.0f);
    }
    player->Get<Body>()->SetVelocity({0.0f, 0.0f});
    Remove(fp);
  }
}

// Two craft nearer than the repulsion radius push apart with (own position - centre of the
// group) x (radius - gap) x mass x (speed + 2) / 2, until they are a radius apart; the
// multiplier widens the radius. Beyond chase range they are left alone.
TEST_F(FlightPatternsNeighboursTest, CrowdedCraftPushEachOtherApart) {
  struct Case {
    float gap;
    float multiplier;
    float rocketDistance;
    float force;  // for a craft at rest, per unit of its mass
  };
  const std::vector<Case> cases = {
      {2.0f, 1.0f, 20.0f, 1.0f * (3.0f - 2.0f) * 2.0f * 0.5f},
      {1.5f, 1.0f, 20.0f, 0.75f * (3.0f - 1.5f) * 2.0f * 0.5f},
      {4.0f, 2.0f, 20.0f, 2.0f * (6.0f - 4.0f) * 2.0f * 0.5f},
      {4.0f, 1.0f, 20.0f, 0.0f},  // beyond the radius
      {2.0f, 1.0f, 50.0f, 0.0f},  // the rocket beyond chase range
  };
  for (const Case& c : cases) {
    FlightPatterns& a = Tuned({c.rocketDistance, 0.0f});
    FlightPatterns& b = Tuned({c.rocketDistance, c.gap});
    for (FlightPatterns* fp : {&a, &b}) {
      fp->pushAwayNearby = true;
      fp->pushAwayMultiplier = c.multiplier;
      fp->object().Get<Body>()->SetDrag(0.0f);
    }
    for (int i = 0; i < 50 && !(a.initialised && b.initialised); ++i) game.Step(1);
    ASSERT_TRUE(a.initialised && b.initialised);  // and took their first look around
    const float mass = a.object().Get<Body>()->Mass();
    EXPECT_NEAR(Length(a.pushAwayForce), c.force * mass, 0.03f * mass + 1e-4f) << c.gap;
    if (c.force > 0.0f) {
      EXPECT_LT(a.pushAwayForce.y, 0.0f);  // away from b, which lies above it
      EXPECT_GT(b.pushAwayForce.y, 0.0f);
      game.RunFor(4.0f);
      const float radius = 3.0f * c.multiplier;
      const float gap = Distance(a.transform().position().xy(), b.transform().position().xy());
      EXPECT_GT(gap, 0.95f * radius) << c.gap;
    }
    Remove(a);
    Remove(b);
  }
}

}  // namespace
}  // namespace rk::game::testing
