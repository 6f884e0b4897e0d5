// Flying the rocket through the harness: stick deflections, taps at screen points and the
// two thrust keys, with the first propulsion level (no game state: power 8.4).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "game/player/FlightFixture.h"
#include "game/player/Push.h"
#include "game/state/GameStatus.h"

namespace rk::game::testing {
namespace {

constexpr float kPower = 8.4f;

TEST_F(FlightTest, StartTakesTheFirstPropulsionLevelWithoutGameState) {
  MakeRocket();
  game.Step(1);
  EXPECT_FLOAT_EQ(push->power, kPower);
  EXPECT_FLOAT_EQ(push->rotationSpeed, 6.5f);
  EXPECT_EQ(rocket->layer(), 14);
  EXPECT_EQ(push->touches, 0);
}

TEST_F(FlightTest, StickAgainstTheNoseFliesBackwardsTailFirst) {
  MakeRocket();
  game.Step(1);
  // Two presses end the launch phase; then the stick points 100 degrees from the nose.
  TapWorld({3, 3});
  TapWorld({3, 3});
  ASSERT_EQ(push->touches, 2);
  StickTowards(100.0f);
  game.Step(1);
  EXPECT_NEAR(push->angleDifference, 100.0f, 0.5f);
  EXPECT_NEAR(push->actualPower, -0.5f * kPower, 1e-3f);
  EXPECT_LT(push->angleMultiplier, 0.0f);
  EXPECT_FALSE(push->easyFlyActive);

  // The chevrons show at 0.3 opacity on both sides of the stick direction, from the physics
  // step that applies the backward thrust.
  game.Step(2);
  ASSERT_TRUE(push->reverseIndicatorA && push->reverseIndicatorB);
  EXPECT_FLOAT_EQ(push->reverseIndicatorA->Get<SpriteRenderer>()->color.a, 0.3f);
  EXPECT_NEAR(push->reverseIndicatorA->transform().rotation(), 80.0f, 0.01f);
  EXPECT_NEAR(push->reverseIndicatorB->transform().rotation(), 120.0f, 0.01f);

  game.RunFor(3.0f);
  // The tail turned towards the stick (nose at 280) and the rocket moves the way it points.
  EXPECT_NEAR(rocket->transform().rotation(), 280.0f, 8.0f);
  const Vec2 stick = Rotate({0.0f, 1.0f}, 100.0f);
  const Vec2 v = RocketBody().Velocity();
  EXPECT_GT(Dot(v, stick), 0.8f * Length(v));
  EXPECT_GT(Length(v), 2.0f);
}

TEST_F(FlightTest, InnerHalfOfTheStickOnlySteers) {
  MakeRocket();
  game.Step(1);
  StickTowards(270.0f, 0.4f);  // to the right, 0.4 deflected
  game.RunFor(1.5f);
  EXPECT_FLOAT_EQ(push->actualPower, 0.0f);
  EXPECT_LT(Length(RocketBody().Velocity()), 0.01f);
  EXPECT_NEAR(rocket->transform().rotation(), 270.0f, 10.0f);
}

TEST_F(FlightTest, FirstTapLaunchesStraightAtFortyPercentUntilTheNext) {
  MakeRocket();
  game.Step(1);
  TapWorld({-4, 2});
  ASSERT_EQ(push->touches, 1);
  StickTowards(90.0f);  // hard left: ignored during the launch phase
  game.RunFor(1.0f);
  // Only the decaying turn of the idle frames before the tap is left; the heading holds.
  const float heading = rocket->transform().rotation();
  EXPECT_LT(std::fabs(DeltaAngle(heading, 0.0f)), 8.0f);
  game.RunFor(0.5f);
  EXPECT_NEAR(push->actualPower, 0.4f * kPower, 1e-3f);
  EXPECT_NEAR(DeltaAngle(rocket->transform().rotation(), heading), 0.0f, 0.2f);
  const Vec2 v = RocketBody().Velocity();
  EXPECT_GT(v.y, 3.0f);
  EXPECT_LT(std::fabs(v.x), 0.15f * v.y);

  game.SetJoystick(0, 0);
  TapWorld(rocket->transform().position().xy() + Vec2(0, 3));
  EXPECT_EQ(push->touches, 2);
  StickTowards(90.0f);
  game.RunFor(1.5f);
  EXPECT_NEAR(rocket->transform().rotation(), 90.0f, 10.0f);
  EXPECT_FLOAT_EQ(push->actualPower, kPower);
}

TEST_F(FlightTest, TapOnALightObjectFliesToThePointAndLeavesAFingerprint) {
  MakeRocket();
  SceneObject& pebble = MakeObject("Pebble", {5, 0}, 0.15f);
  game.Step(1);
  TapWorld({5, 0});
  EXPECT_FALSE(push->easyRotateTarget);
  EXPECT_TRUE(push->easyFlyActive);
  EXPECT_TRUE(game.Find("Fingerprint"));
  EXPECT_FALSE(push->easyRotateSquareInstance);
  (void)pebble;

  // The rocket turns to the point, flies towards it and brakes to a stop short of it (the
  // thrust share is (distance - 4 - speed) / 10).
  pebble.SetActive(false);
  TapWorld({12, 6});  // the second tap ends the launch phase
  game.RunFor(8.0f);
  EXPECT_TRUE(push->easyFlyActive);
  const float d = Distance(rocket->transform().position().xy(), Vec2(12, 6));
  EXPECT_GT(d, 3.0f);
  EXPECT_LT(d, 5.0f);
  EXPECT_LT(Length(RocketBody().Velocity()), 0.5f);
}

TEST_F(FlightTest, TapOnAHeavyObjectOnlyTurnsToFaceIt) {
  MakeRocket();
  SceneObject& crate = MakeObject("Crate", {-6, 0}, 1.0f);
  game.Step(1);
  TapWorld({-6.3f, 0.2f});
  TapWorld({-6.3f, 0.2f});
  EXPECT_TRUE(push->easyRotateTarget == &crate);
  EXPECT_TRUE(push->targetAlive);
  ASSERT_TRUE(push->easyRotateSquareInstance);
  game.RunFor(2.0f);
  EXPECT_FLOAT_EQ(push->actualPower, 0.0f);
  EXPECT_NEAR(rocket->transform().rotation(), 90.0f, 10.0f);

  // The target dies: tap steering ends at the next tracking step and the marker goes.
  game.scene().Destroy(crate);
  game.RunFor(0.3f);
  EXPECT_FALSE(push->easyRotateTargetActive);
  EXPECT_FALSE(push->easyRotateSquareInstance);
}

TEST_F(FlightTest, TapThirtyUnitsAwayFliesButStopsSteeringAtOnce) {
  camera->orthographicSize = 16.0f;  // 32 units to the screen's side edge
  MakeRocket();
  game.Step(1);
  TapWorld({0, 1});
  TapWorld({30, 0});
  EXPECT_TRUE(push->easyRotateTargetActive);
  game.RunFor(0.15f);
  EXPECT_FALSE(push->easyRotateTargetActive);
  EXPECT_TRUE(push->easyFlyActive);
  EXPECT_GT(push->actualPower, 0.0f);
}

TEST_F(FlightTest, StickTakesOverFromTapFlying) {
  MakeRocket();
  game.Step(1);
  TapWorld({0, 5});
  TapWorld({0, 5});
  ASSERT_TRUE(push->easyFlyActive);
  StickTowards(180.0f, 0.3f);
  game.Step(1);
  EXPECT_FALSE(push->easyFlyActive);
  EXPECT_FALSE(push->easyRotateTargetActive);
}

TEST_F(FlightTest, PressWithNothingOnTheScreenSelectsNothing) {
  MakeRocket();
  game.Step(1);
  const int presses = push->joystickPresses;
  push->newJoystickPress = true;
  game.Step(1);
  EXPECT_EQ(push->joystickPresses, presses + 1);
  EXPECT_EQ(push->touches, 0);
  EXPECT_FALSE(push->easyFlyActive);
}

TEST_F(FlightTest, ThrustKeysOverrideAndBackwardsWins) {
  MakeRocket();
  game.Step(1);
  game.Press("Space");
  game.RunFor(1.0f);
  // Full power from rest for 1 s against drag 0.6: about 6 units per second.
  EXPECT_NEAR(RocketBody().Velocity().y, kPower / 0.6f * (1.0f - std::exp(-0.6f)), 0.4f);

  game.Press("X");  // both held: backwards at 0.7 of the power
  game.RunFor(6.0f);
  EXPECT_NEAR(RocketBody().Velocity().y, -0.7f * kPower / 0.6f, 0.6f);
}

// The backward key reverses the rocket along its own tail: the chevrons point that way, whatever
// the heading, not along a stick that is at rest.
TEST_F(FlightTest, BackwardKeyChevronsPointAlongTheTail) {
  MakeRocket();
  game.Step(1);
  push->touches = 2;  // after the launch phase
  for (float heading : {0.0f, 30.0f, 135.0f, 300.0f}) {
    rocket->transform().SetRotation(heading);
    RocketBody().SetAngularVelocity(0.0f);
    game.Press("X");
    game.Step(3);  // the key is read at a frame and applied at the next physics step
    SceneObject* a = push->reverseIndicatorA.get();
    SceneObject* b = push->reverseIndicatorB.get();
    ASSERT_TRUE(a && b);
    const float tail = rocket->transform().rotation() + 180.0f;
    EXPECT_NEAR(std::remainder(a->transform().rotation() - (tail - 20.0f), 360.0f), 0.0f, 0.5f)
        << heading;
    EXPECT_NEAR(std::remainder(b->transform().rotation() - (tail + 20.0f), 360.0f), 0.0f, 0.5f)
        << heading;
    game.Release("X");
    game.Step(1);
  }
}

struct PropulsionCase {
  int level;
  float power, drag, rotationSpeed, angularDrag;
};

class PropulsionTest : public FlightTest, public ::testing::WithParamInterface<PropulsionCase> {};

TEST_P(PropulsionTest, LevelSetsPowerDragAndTurnRate) {
  const PropulsionCase c = GetParam();
  SceneObject& gsObj = game.scene().CreateObject("GameStatus");
  GameStatus& gs = gsObj.AddComponent<GameStatus>();
  game.Step(1);
  gs.propulsionCurrent = c.level;
  MakeRocket();
  RocketBody().SetDrag(0.25f);
  game.Step(1);
  EXPECT_FLOAT_EQ(push->power, c.power);
  EXPECT_FLOAT_EQ(push->rotationSpeed, c.rotationSpeed);
  EXPECT_FLOAT_EQ(RocketBody().drag, c.drag);
  EXPECT_FLOAT_EQ(RocketBody().angularDrag, c.angularDrag);

  // Full stick: with no power nothing moves, and nothing becomes NaN on the way.
  StickTowards(200.0f);
  game.RunFor(1.0f);
  EXPECT_TRUE(std::isfinite(push->angleMultiplier));
  if (c.power == 0.0f) {
    EXPECT_LT(Length(RocketBody().Velocity()), 1e-4f);
  } else {
    EXPECT_GT(Length(RocketBody().Velocity()), 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, PropulsionTest,
                         ::testing::Values(PropulsionCase{1, 8.4f, 0.6f, 6.5f, 4.0f},
                                           PropulsionCase{2, 12.6f, 0.7f, 8.99f, 6.0f},
                                           PropulsionCase{3, 17.6f, 0.8f, 15.25f, 8.0f},
                                           PropulsionCase{0, 0.0f, 0.25f, 0.0f, 6.0f},
                                           PropulsionCase{7, 0.0f, 0.25f, 0.0f, 6.0f}));

}  // namespace
}  // namespace rk::game::testing
