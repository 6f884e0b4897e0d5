// The rocket, its joystick and the camera as the level scenes wire them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Game.h"
#include "engine/render/Presentation.h"
#include "engine/testing/TestGame.h"
#include "engine/ui/Joystick.h"
#include "game/player/CameraFollow.h"
#include "game/player/Push.h"

namespace rk::game::testing {
namespace {

// Loads the level scenes themselves, instead of hand-built objects, and checks that rocket, camera
// and joystick are connected. The parameterised test looks for the fixed landmarks of each listed
// level; the joystick tests create their own game on A01 and follow input from pointer, keys or
// pad through to Push. Presentation is installed before a scene is loaded, and two frames are
// stepped before anything is read.
class FlightLevelTest : public ::testing::TestWithParam<const char*> {
 protected:
  FlightLevelTest() { Presentation::Install(game.game()); }
  rk::TestGame game;
};

TEST_P(FlightLevelTest, RocketCameraPlanetsAndBordersAreInPlace) {
  game.LoadScene(GetParam());
  game.Step(2);
  SceneObject* rocket = game.scene().FindWithTag("Player");
  ASSERT_TRUE(rocket);
  ASSERT_TRUE(rocket->Get<Push>());
  EXPECT_GT(rocket->Get<Push>()->power, 0.0f);
  SceneObject* cam = game.scene().FindWithTag("MainCamera");
  ASSERT_TRUE(cam && cam->Get<CameraFollow>());
  EXPECT_TRUE(cam->Get<CameraFollow>()->target == rocket);
  EXPECT_TRUE(game.scene().FindWithTag("JoystickRing"));
  // The Earth: a planet, or the ground of the launch level.
  EXPECT_TRUE(game.Find("PlanetEarth1") || game.Find("EarthSurface"));
  for (const char* b : {"BorderLeft", "BorderRight", "BorderTop", "BorderBottom"}) {
    EXPECT_TRUE(game.Find(b)) << b;
  }
}

// A level named here must have all four borders and one of the two Earth objects, besides the
// tagged rocket, camera and joystick ring.
INSTANTIATE_TEST_SUITE_P(Levels, FlightLevelTest, ::testing::Values("A01", "A02", "A03"));

TEST(FlightJoystick, PressAnywhereFloatsTheJoystickAndCountsATap) {
  rk::TestGame game;
  Presentation::Install(game.game());
  game.LoadScene("A01");
  game.Step(2);
  SceneObject* ring = game.scene().FindWithTag("JoystickRing");
  Push* push = game.scene().FindWithTag("Player")->Get<Push>();
  ASSERT_TRUE(ring && push);
  const Vec3 home = ring->transform().position();
  const int before = push->touches;

  // Must lie well away from the ring's resting place, since the ring is expected to move by more
  // than one unit.
  const Vec2 press{900, 300};
  game.PointerDown(press);
  game.Step(1);
  EXPECT_EQ(push->touches, before + 1);  // the press reached the rocket as a tap
  EXPECT_GT(Distance(ring->transform().position().xy(), home.xy()), 1.0f);

  // Screen y grows downwards, so going from 300 to 240 must read as a positive Vertical. x stays
  // at 900, hence a Horizontal near 0.
  game.input().SetMousePosition({press.x, press.y - 60});  // drag up
  game.Step(2);
  Joystick* stick = ring->Get<Joystick>();
  EXPECT_GT(stick->Vertical(), 0.2f);
  EXPECT_NEAR(stick->Horizontal(), 0.0f, 0.05f);
  EXPECT_GT(push->joystickMagnitude, 0.2f);

  game.PointerUp();
  game.Step(2);
  EXPECT_NEAR(Distance(ring->transform().position().xy(), home.xy()), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
}

TEST(FlightJoystick, HiddenJoystickTakesNoPresses) {
  rk::TestGame game;
  Presentation::Install(game.game());
  game.LoadScene("A01");
  game.Step(2);
  SceneObject* ring = game.scene().FindWithTag("JoystickRing");
  Push* push = game.scene().FindWithTag("Player")->Get<Push>();
  ring->transform().SetLocalPosition({-9999, -9999, 0});  // how dialogs hide it
  const int before = push->touches;
  // The same point floats the ring in the test above, so the refusal here comes from the hidden
  // ring and not from the place tapped.
  game.Tap({900, 300});
  game.Step(2);
  EXPECT_EQ(push->touches, before);
  EXPECT_NEAR(ring->transform().localPosition().x, -9999.0f, 1e-3f);
}

TEST(FlightJoystick, KeysAndPadSteerLikeTheJoystick) {
  rk::TestGame game;
  Presentation::Install(game.game());
  game.LoadScene("A01");
  game.Step(2);
  Push* push = game.scene().FindWithTag("Player")->Get<Push>();
  for (const char* key : {"Right", "D"}) {
    game.Press(key);
    game.Step(1);
    EXPECT_NEAR(push->joystickMagnitude, 1.0f, 1e-4f) << key;
    EXPECT_NEAR(push->StickVector().x, 1.0f, 1e-4f) << key;
    // Released before the next key, so that D is measured without Right still held.
    game.Release(key);
    game.Step(1);
  }
  game.Press("Up");
  game.Press("Left");  // a diagonal is one full deflection
  game.Step(1);
  // Two full axes would give (-1, 1), a length of about 1.41; a reading of 1 shows that the
  // diagonal is limited.
  EXPECT_NEAR(push->joystickMagnitude, 1.0f, 1e-4f);
  // Both keys are let go first, because Left acts on the same horizontal direction and would
  // disturb the pad's -0.6.
  game.Release("Up");
  game.Release("Left");
  game.input().SetAxisSource("Horizontal", "gamepad", -0.6f);  // the left stick
  game.Step(1);
  EXPECT_NEAR(push->StickVector().x, -0.6f, 1e-4f);
}

}  // namespace
}  // namespace rk::game::testing
