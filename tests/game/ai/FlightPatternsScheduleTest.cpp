// The scheduler of a hostile craft over time: the thrust it picks by distance, how often it
// re-plans, and how long each manoeuvre holds control, aims off and thrusts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "game/ai/CraftFixture.h"

namespace rk::game::testing {
namespace {

class FlightPatternsScheduleTest : public CraftArena {
 protected:
  void Remove(FlightPatterns& fp) {
    game.scene().Destroy(fp.object());
    game.Step(1);
  }
};

// Far away the craft only cruises (and drifts: no force at all beyond approach range) and
// re-plans once a second; nearer it approaches, then chases, re-planning five times a second;
// inside the ideal range it cuts its thrust.
TEST_F(FlightPatternsScheduleTest, ThrustAndReplanningFollowTheDistance) {
  struct Case {
    float distance;
    float power;
    int passesPerSecond;
  };
  // The ranges are randomised by 10 %: every distance stays clear of its band's edges.
  const std::vector<Case> cases = {{75.0f, 0.2f * kTunedPower, 1},
                                   {50.0f, 0.5f * kTunedPower, 5},
                                   {25.0f, 0.8f * kTunedPower, 5},
                                   {3.0f, 0.0f, 5}};
  for (const Case& c : cases) {
    FlightPatterns& fp = Tuned({c.distance, 0.0f});
    game.RunFor(1.5f);
    ASSERT_TRUE(fp.initialised) << c.distance;
    EXPECT_FLOAT_EQ(fp.power, c.power) << c.distance;
    // Every pass steers, and steering refreshes the vectors.
    int passes = 0;
    float last = fp.vectorsLastUpdated;
    const float end = Now() + 5.0f;
    while (Now() < end) {
      game.Step(1);
      if (fp.vectorsLastUpdated != last) ++passes;
      last = fp.vectorsLastUpdated;
    }
    // A timer fires at the first frame at or after its due time: up to a frame late.
    const float interval = 1.0f / static_cast<float>(c.passesPerSecond);
    EXPECT_GE(passes, static_cast<int>(5.0f / (interval + game.frameTime())) - 1) << c.distance;
    EXPECT_LE(passes, static_cast<int>(5.0f / interval) + 1) << c.distance;
    Remove(fp);
  }
}

TEST_F(FlightPatternsScheduleTest, BeyondApproachRangeTheCraftDrifts) {
  FlightPatterns& fp = Tuned({75.0f, 0.0f}, false);
  game.RunFor(3.0f);
  ASSERT_GT(fp.power, 0.0f);
  EXPECT_LT(Length(fp.object().Get<Body>()->Velocity()), 1e-4f);
  EXPECT_NEAR(fp.transform().position().x, 75.0f, 1e-3f);
}

struct PatternCase {
  const char* name;
  float FlightPatterns::*weight;
  float power;       // as a share of startPower, or of backwardsPower when `backwards`
  bool backwards;    //
  float aimOff;      // 0: none
  float resetAt;     // aim-off ends (s after the start)
  float nextPassAt;  // the next scheduler pass (s after the start)
};

// Each manoeuvre sets its thrust, aims off for its time and hands back to the scheduler at its
// fixed time; with one manoeuvre in the list the next pass starts it again a frame later.
TEST_F(FlightPatternsScheduleTest, EachManoeuvreHoldsControlForItsTime) {
  const std::vector<PatternCase> cases = {
      {"Hover", &FlightPatterns::hover, 0.0f, false, 0.0f, 0.0f, 1.0f},
      {"StrategicBackwards", &FlightPatterns::strategicBackwards, 1.0f, true, 0.0f, 0.0f, 1.0f},
      {"RotateThenForward", &FlightPatterns::rotateThenForward, 0.8f, false, 75.0f, 1.5f, 2.0f},
      {"RotateThenBackwards", &FlightPatterns::rotateThenBackwards, 0.8f, true, 115.0f, 2.5f, 3.0f},
      {"ShortDiagonalCross", &FlightPatterns::shortDiagonalCross, 0.5f, false, 60.0f, 1.0f, 1.5f},
      {"MediumDiagonalCross", &FlightPatterns::mediumDiagonalCross, 0.5f, false, 60.0f, 3.0f, 3.5f},
      {"LongDiagonalCross", &FlightPatterns::longDiagonalCross, 0.5f, false, 60.0f, 5.0f, 5.5f},
      {"ForcedCollision", &FlightPatterns::forcedCollision, 1.0f, true, 0.0f, 0.0f, 4.0f},
      // Keeps the chase power of the pass that picked it.
      {"RestoreIdealRange", &FlightPatterns::restoreIdealRange, 0.8f, false, 0.0f, 0.0f, 1.0f},
  };
  const float frame = game.frameTime();
  for (const PatternCase& c : cases) {
    FlightPatterns& fp = Tuned({8.0f, 0.0f});
    fp.*c.weight = 1.0f;
    // The second run is measured: the first pass comes before the craft has measured its
    // range.
    auto startsOf = [&](int count) { return fp.logCount > count; };
    int guard = 0;
    while (!startsOf(1) && ++guard < 600) game.Step(1);
    ASSERT_TRUE(startsOf(1)) << c.name << " never started twice";
    ASSERT_EQ(fp.logList.back().rfind(std::string(c.name) + "(). Power = ", 0), 0u)
        << fp.logList.back();
    const float t0 = Now();

    float expected = c.power * (c.backwards ? fp.backwardsPower : fp.startPower);
    // A forward manoeuvre that must turn more than 45 degrees counter-clockwise (aim-off
    // included) turns at half power.
    if (c.power > 0.0f && !c.backwards && fp.currentTargetAngleDifference > 45.0f) {
      expected = 0.5f * fp.startPower;
    }
    EXPECT_FLOAT_EQ(fp.power, expected) << c.name;
    EXPECT_EQ(fp.rotateXDegrees, c.aimOff > 0.0f) << c.name;
    if (c.aimOff > 0.0f) {
      EXPECT_FLOAT_EQ(fp.angleXDegrees, c.aimOff) << c.name;
    }

    float aimOffEnded = -1.0f;
    while (!startsOf(2) && Now() < t0 + c.nextPassAt + 0.5f) {
      game.Step(1);
      if (aimOffEnded < 0.0f && !fp.rotateXDegrees && fp.logCount == 2) aimOffEnded = Now() - t0;
    }
    ASSERT_TRUE(startsOf(2)) << c.name << " held control for good";
    const float held = Now() - t0;
    EXPECT_GE(held, c.nextPassAt - 1e-3f) << c.name;
    EXPECT_LE(held, c.nextPassAt + 2.5f * frame) << c.name;
    if (c.aimOff > 0.0f) {
      EXPECT_GE(aimOffEnded, c.resetAt - 1e-3f) << c.name;
      EXPECT_LE(aimOffEnded, c.resetAt + 1.5f * frame) << c.name;
    }
    Remove(fp);
  }
}

// A ramming run backs off for a second, then charges at one and a half times the power and
// the speed limit, and the next pass restores both.
TEST_F(FlightPatternsScheduleTest, RammingRunBacksOffThenCharges) {
  // Far enough that the charge ends before it reaches the rocket.
  FlightPatterns& fp = Tuned({35.0f, 0.0f}, false);
  fp.shootRange = 40.0f;
  fp.maxVelocity = 6.0f;
  fp.forcedCollision = 1.0f;
  int guard = 0;
  while (fp.logCount == 0 && ++guard < 200) game.Step(1);
  const float t0 = Now();
  EXPECT_TRUE(fp.forcedCollsionMode);
  while (Now() < t0 + 0.9f) game.Step(1);
  EXPECT_FLOAT_EQ(fp.power, fp.backwardsPower);
  while (Now() < t0 + 1.5f) game.Step(1);
  EXPECT_FLOAT_EQ(fp.power, 1.5f * fp.startPower);
  EXPECT_FLOAT_EQ(fp.maxVelocity, 9.0f);
  while (Now() < t0 + 3.9f) game.Step(1);
  EXPECT_TRUE(fp.forcedCollsionMode);
  EXPECT_GT(Length(fp.object().Get<Body>()->Velocity()), 6.0f);  // past the usual limit
  while (fp.logCount == 1 && Now() < t0 + 5.0f) game.Step(1);
  EXPECT_FLOAT_EQ(fp.maxVelocity, 6.0f);  // restored before the next run raised it again
}

// Hovering takes a tenth of the speed off ten times over its second.
TEST_F(FlightPatternsScheduleTest, HoverBrakesTheCraft) {
  FlightPatterns& fp = Tuned({8.0f, 0.0f});
  fp.hover = 1.0f;
  Body& body = *fp.object().Get<Body>();
  body.SetDrag(0.0f);
  int guard = 0;
  while (fp.logCount == 0 && ++guard < 200) game.Step(1);
  const float t0 = Now();
  body.SetVelocity({0.0f, 5.0f});
  while (Now() < t0 + 0.95f) game.Step(1);
  EXPECT_NEAR(Length(body.Velocity()), 5.0f * std::pow(0.9f, 10.0f), 0.02f);
}

}  // namespace
}  // namespace rk::game::testing
