// The camera following the rocket: speed zoom, look-ahead and the special-weapon zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Game.h"
#include "game/player/CameraFollow.h"
#include "game/player/FlightFixture.h"
#include "game/player/SlowDownTime.h"
#include "game/player/SpecialWeaponZoom.h"

namespace rk::game::testing {
namespace {

class CameraFollowTest : public FlightTest {
 protected:
  CameraFollowTest() {
    game.SetFrameTime(0.02f);  // one physics step per frame
    SceneObject& r = game.scene().CreateObject("Rocket");
    r.SetTag("Player");
    Body& b = r.AddComponent<Body>();
    b.gravityScale = 0.0f;
    r.AddComponent<CircleCollider>();
    rocket = &r;
    follow = &camera->object().AddComponent<CameraFollow>();
  }
  CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, ViewWidensWithSpeed) {
  game.Step(2);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.0f);
  RocketBody().SetVelocity({20, 0});  // horizontal look-ahead is stretched by 1.8
  game.Step(1);
  EXPECT_NEAR(camera->orthographicSize, 6.0f + 0.25f * 36.0f, 0.05f);
  RocketBody().SetVelocity({0, 20});
  game.Step(1);
  EXPECT_NEAR(camera->orthographicSize, 6.0f + 0.25f * 20.0f, 0.05f);
}

TEST_F(CameraFollowTest, NoseShiftsTheViewAheadAndTheCameraEasesThere) {
  rocket->transform().SetRotation(270.0f);  // nose to the right
  game.Step(1);
  const float first = camera->transform().position().x;
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 1.0f);  // eases: 6 % of the way per step
  game.RunFor(4.0f);
  EXPECT_NEAR(camera->transform().position().x, 6.0f, 0.02f);
  EXPECT_NEAR(camera->transform().position().y, 0.0f, 0.02f);
  EXPECT_FLOAT_EQ(camera->transform().position().z, -20.0f);

  rocket->transform().SetRotation(0.0f);  // nose up: 3 x 1.3
  game.RunFor(4.0f);
  EXPECT_NEAR(camera->transform().position().x, 0.0f, 0.02f);
  EXPECT_NEAR(camera->transform().position().y, 3.9f, 0.02f);
}

// The camera closes 6 % of its gap to the goal every physics step (60 % with the fast
// smoothing of wormhole trips), at 50 frames a second as at 60.
TEST_F(CameraFollowTest, EasingRateIsPerPhysicsStep) {
  struct Case {
    float frameTime;
    float lerpMultiplier;
    int steps;  // physics steps of 0.02 s
  };
  const std::vector<Case> cases = {
      {0.02f, 1.0f, 25}, {1.0f / 60.0f, 1.0f, 25}, {0.02f, 10.0f, 3}, {1.0f / 60.0f, 10.0f, 3}};
  rocket->transform().SetRotation(270.0f);  // the goal is 6 units to the right
  game.Step(1);
  for (const Case& c : cases) {
    game.SetFrameTime(c.frameTime);
    follow->publicLerpMultiplier = c.lerpMultiplier;
    camera->transform().SetPosition({0, 0, -20});
    follow->lerpedPosition = {0, 0, -20};
    // Frames until the game clock has run the steps.
    const double until = game.game().time().time() + 0.02 * c.steps - 1e-4;
    while (game.game().time().time() < until) game.Step(1);
    const float t = 0.02f * 3.0f * c.lerpMultiplier;
    const float expected = 6.0f * (1.0f - std::pow(1.0f - t, static_cast<float>(c.steps)));
    // One step more or less, from where the frames fall against the steps, is within 0.1.
    EXPECT_NEAR(camera->transform().position().x, expected, 0.1f)
        << c.frameTime << " x " << c.lerpMultiplier;
  }
}

TEST_F(CameraFollowTest, CameraStaysWhereItIsOnceTheRocketIsGone) {
  game.RunFor(1.0f);
  const Vec3 before = camera->transform().position();
  game.scene().Destroy(*rocket);
  game.RunFor(1.0f);
  EXPECT_EQ(camera->transform().position(), before);
}

TEST_F(CameraFollowTest, SpecialWeaponZoomsOutAndBackOnceAsTimeReturnsToNormal) {
  game.Step(1);
  SceneObject& weapon = game.scene().CreateObject("Special");
  weapon.transform().SetPosition({10, 0, 0});
  weapon.AddComponent<SpecialWeaponZoom>();
  SlowDownTime& slow = weapon.AddComponent<SlowDownTime>();
  slow.timescale = 0.2f;
  slow.delay = 0.0f;
  game.Step(2);
  EXPECT_EQ(weapon.tag(), "SpecialWeapon");
  EXPECT_TRUE(follow->target == &weapon);
  EXPECT_FLOAT_EQ(game.game().time().timeScale(), 0.2f);

  // Out to twice the view (about 3.3 s of game time at 0.2), hold, then back in.
  game.RunFor(18.0f);
  EXPECT_GE(follow->publicZoomMultiplier, 2.0f);
  EXPECT_NEAR(camera->orthographicSize, 12.0f, 0.1f);
  float lastScale = game.game().time().timeScale();
  bool rose = false;
  for (int i = 0; i < 2000 && follow->externalZoomOutTrigger; ++i) {
    game.Step(1);
    const float s = game.game().time().timeScale();
    EXPECT_GE(s, lastScale - 1e-6f);
    EXPECT_LE(s, 1.0f);
    rose = rose || s > lastScale;
    lastScale = s;
  }
  EXPECT_TRUE(rose);
  EXPECT_FALSE(follow->externalZoomOutTrigger);
  EXPECT_FLOAT_EQ(follow->publicZoomMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(game.game().time().timeScale(), 1.0f);
  EXPECT_TRUE(follow->target == rocket);

  // A second launch in the same level does not zoom again.
  SceneObject& second = game.scene().CreateObject("Special2");
  second.AddComponent<SpecialWeaponZoom>();
  game.RunFor(2.0f);
  EXPECT_FLOAT_EQ(follow->publicZoomMultiplier, 1.0f);
}

}  // namespace
}  // namespace rk::game::testing
