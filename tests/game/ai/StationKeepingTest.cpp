// Station keeping (an object returning to its anchor after a push) and twitching bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/ai/CraftFixture.h"
#include "game/ai/TryToMaintainPosition.h"
#include "game/ai/Twitch.h"

namespace rk::game::testing {
namespace {

class StationKeepingTest : public CraftArena {
 protected:
  TryToMaintainPosition& Keeper(Vec2 at, float power = 8.0f) {
    SceneObject& o = Ball("Keeper", at, 1.0f, game.game().LayerByName("HostileLife"), 0.4f);
    o.Get<Body>()->drag = 1.2f;
    auto& k = o.AddComponent<TryToMaintainPosition>();
    k.power = power;
    k.rotationSpeed = 3.0f;
    o.AddComponent<Health>().maxHealth = 40.0f;
    return k;
  }
};

TEST_F(StationKeepingTest, ReturnsToItsPlaceAfterAPush) {
  TryToMaintainPosition& k = Keeper({0.0f, 5.0f});
  game.RunFor(0.5f);
  k.object().Get<Body>()->AddImpulse({6.0f, 0.0f});
  game.RunFor(1.0f);
  const Vec3 pushed = k.transform().position();
  EXPECT_GT(Distance(pushed.xy(), Vec2{0.0f, 5.0f}), 2.0f);
  game.RunFor(12.0f);
  EXPECT_LT(Distance(k.transform().position().xy(), Vec2{0.0f, 5.0f}), 1.2f);
}

TEST_F(StationKeepingTest, ThrustGrowsWithDistanceAndFallsWithMisalignment) {
  struct Case {
    Vec2 anchor;  // relative to the object, which faces +x
    float heading;
    float power;  // expected, startPower 10
  };
  const std::vector<Case> cases = {
      {{0.5f, 0.0f}, 0.0f, 0.0f},              // within the hold distance: unchanged (0)
      {{0.6f, 0.0f}, 0.0f, 10.0f * 0.1f / 5},  // aligned, just outside the hold distance
      {{50.0f, 0.0f}, 0.0f, 10.0f},            // far and aligned: capped at full thrust
      {{20.0f, 0.0f}, 90.0f, 10.0f / 95.0f * 19.5f},
  };
  for (const Case& c : cases) {
    TryToMaintainPosition& k = Keeper({0.0f, 0.0f}, 10.0f);
    k.rotationSpeed = 0.0f;  // keep the heading while measuring
    k.transform().SetRotation(c.heading);
    game.Step();
    k.anchorPosition = Vec3{c.anchor.x, c.anchor.y, 0.0f};
    k.RotateToAnchorPosition();
    EXPECT_NEAR(k.power, c.power, 1e-3f) << c.anchor.x << " at heading " << c.heading;
    game.scene().Destroy(k.object());
    game.Step();
  }
}

TEST_F(StationKeepingTest, ADifferenceAcrossZeroDegreesReadsAsFarApart) {
  TryToMaintainPosition& k = Keeper({0.0f, 0.0f}, 10.0f);
  k.rotationSpeed = 0.0f;
  k.transform().SetRotation(350.0f);
  game.Step();
  const float a = 10.0f * kPi / 180.0f;
  k.anchorPosition = Vec3{20.0f * std::cos(a), 20.0f * std::sin(a), 0.0f};
  k.RotateToAnchorPosition();
  EXPECT_NEAR(k.anchorPositionAngleDifference, 340.0f, 0.01f);
  EXPECT_LT(k.power, 0.6f);
}

TEST_F(StationKeepingTest, DiesAfterTheObjectItDependsOn) {
  SceneObject& core =
      Ball("Core", {5.0f, 5.0f}, 10.0f, game.game().LayerByName("BuildingPartsHostile"), 1.0f);
  TryToMaintainPosition& k = Keeper({0.0f, 5.0f});
  k.dependentPrefab = core.ref();
  Health::Of(k.object())->maxHealth = 100.0f;  // four checks to die
  Ref<SceneObject> keeper = k.object().ref();
  game.RunFor(1.0f);
  game.scene().Destroy(core);
  game.RunFor(1.3f);
  ASSERT_TRUE(keeper);
  EXPECT_EQ(k.power, 0.0f);  // the flame chain switched the thrust off
  game.RunFor(4.0f);
  EXPECT_FALSE(keeper);
}

class TwitchTest : public CraftArena {
 protected:
  Twitch& Segment() {
    SceneObject& o =
        Ball("Segment", {0.0f, 3.0f}, 2.0f, game.game().LayerByName("HostileLife"), 0.3f);
    Twitch& t = o.AddComponent<Twitch>();
    t.twitchInterval = 1.0f;
    t.twitchMultiplier = 1.0f;
    t.twitchDissipation = 0.9f;
    return t;
  }
  // Times at which the twitch torque was renewed (a jump in |torque|).
  std::vector<float> TwitchTimes(Twitch& t, float seconds) {
    std::vector<float> times;
    float last = t.torqueForce;
    for (float e = 0.0f; e < seconds; e += 0.02f) {
      game.Step();
      if (std::fabs(t.torqueForce) > std::fabs(last) * 1.05f + 1e-6f) times.push_back(Now());
      last = t.torqueForce;
      t.object().Get<Body>()->SetAngularVelocity(0.0f);  // keep the speed limit out of it
    }
    return times;
  }
};

TEST_F(TwitchTest, JerksComeEveryHalfToTwiceTheIntervalAndFade) {
  Twitch& t = Segment();
  const std::vector<float> times = TwitchTimes(t, 30.0f);
  ASSERT_GE(times.size(), 10u);
  EXPECT_NEAR(times[0], 1.0f, 0.05f);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 0.5f - 0.03f);
    EXPECT_LE(times[i] - times[i - 1], 2.0f + 0.03f);
  }
  // Strength: u x 20 x mass in [20, 60] at the jerk; a step of dissipation later it is less.
  game.RunFor(0.5f);
  EXPECT_LT(std::fabs(t.torqueForce), 60.0f * 0.9f);
}

TEST_F(TwitchTest, LosingItsHeadMakesItTwitchHarderAndMoreOften) {
  Twitch& t = Segment();
  SceneObject& head =
      Ball("Head", {0.0f, 6.0f}, 1.0f, game.game().LayerByName("HostileLife"), 0.3f);
  t.headObject = head.ref();
  t.headObjectProvided = true;
  game.RunFor(1.5f);
  game.scene().Destroy(head);
  game.RunFor(2.1f);  // the next regular twitch notices the missing head
  EXPECT_FLOAT_EQ(t.twitchInterval, 0.1f);
  EXPECT_FLOAT_EQ(t.twitchMultiplier, 10.0f);
  const std::vector<float> times = TwitchTimes(t, 3.0f);
  EXPECT_GE(times.size(), 12u);
}

TEST_F(TwitchTest, OnlyACounterClockwiseSpinClearsTheJerk) {
  struct Case {
    float spin;
    bool cleared;
  };
  for (const Case c : {Case{51.0f, true}, Case{-100.0f, false}, Case{40.0f, false}}) {
    Twitch& t = Segment();
    game.Step();
    t.torqueForce = 30.0f;
    t.object().Get<Body>()->SetAngularVelocity(c.spin);
    t.LimitRotationSpeed();
    EXPECT_EQ(t.torqueForce == 0.0f, c.cleared) << c.spin;
    game.scene().Destroy(t.object());
  }
}

}  // namespace
}  // namespace rk::game::testing
