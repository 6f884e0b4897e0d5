// The visual helpers around the controls and the one-time switch to the hidden joystick.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Game.h"
#include "engine/ui/Joystick.h"
#include "game/player/FlightFixture.h"
#include "game/player/ForceHiddenJoystick.h"
#include "game/state/GameStatus.h"
#include "game/state/SaveFile.h"

namespace rk::game::testing {
namespace {

// Steers a rocket through simulated stick and pointer input and checks the feedback its Push
// component shows: joystick and indicator opacity and the pieces of a swipe trail. Game state and
// templates are put in place before the frame in which Push first runs, since the checks right
// after that frame depend on them. The last test builds its own game with a temporary save
// directory, so it can read back what the one-time switch wrote.
class PushHelpersTest : public FlightTest {
 protected:
  GameStatus& MakeGameStatus() {
    GameStatus& gs = game.scene().CreateObject("GameStatus").AddComponent<GameStatus>();
    game.Step(1);
    return gs;
  }
};

TEST_F(PushHelpersTest, JoystickFadesInWhileMovedAndOutWhenLeftAlone) {
  SceneObject& ring = game.scene().CreateObject("Ring");
  ring.SetTag("JoystickRing");
  Joystick& stick = ring.AddComponent<Joystick>();
  MakeRocket();
  game.Step(1);
  // The deflection stays at 0.3 and only the angle changes, so turning the stick alone must count
  // as movement.
  for (int i = 0; i < 30; ++i) {  // keep moving the stick for half a second
    StickTowards(static_cast<float>(i * 10), 0.3f);
    game.Step(1);
  }
  EXPECT_FLOAT_EQ(push->joystickAlphaValue, 0.3f);  // capped at maxJoystickAlpha
  EXPECT_FLOAT_EQ(stick.ringColor.a, 0.3f);
  EXPECT_FLOAT_EQ(stick.handleColor.a, 0.3f);
  game.RunFor(0.5f);  // held still: 0.005 per step of at least 0.025 s
  // At most 0.5 / 0.025 = 20 fade steps fit in, taking off 20 x 0.005 = 0.1, so the value ends
  // between 0.2 and 0.25.
  EXPECT_LT(push->joystickAlphaValue, 0.3f - 0.05f);
  EXPECT_GE(push->joystickAlphaValue, 0.3f - 0.1f - 1e-4f);
  // Fading from 0.3 to 0 takes 60 steps, at least 1.5 s; the longer wait allows for steps that
  // come a frame late.
  game.RunFor(2.0f);
  EXPECT_FLOAT_EQ(stick.ringColor.a, 0.0f);
}

TEST_F(PushHelpersTest, HiddenJoystickLeavesASwipeTrailAndNoIndicator) {
  GameStatus& gs = MakeGameStatus();
  gs.joystickBool = false;
  gs.aimBool = false;
  MakeRocket();
  push->swipeEffectPrefab = game.game().scenes().Template("SwipeTrail");
  game.Step(1);
  EXPECT_FALSE(push->angleIndicatorInstance);
  game.PointerDown({200, 200});
  for (int i = 0; i < 30; ++i) {
    game.input().SetMousePosition({200.0f + 12.0f * static_cast<float>(i), 200});
    game.Step(1);
  }
  game.PointerUp();
  // Fewer pieces than the 30 pointer moves: the trail is spaced out, not extended every frame.
  EXPECT_GE(push->swipeInstance.i, 5);
  EXPECT_LE(push->swipeInstance.i, 20);
  const Vec2 last = push->swipeInstance.last->transform().position().xy();
  EXPECT_NEAR(Distance(last, push->swipePosWorld2D), 0.0f, 1e-3f);
  // Without the pointer held nothing more is added.
  const int made = push->swipeInstance.i;
  game.RunFor(1.0f);
  EXPECT_EQ(push->swipeInstance.i, made);
}

TEST_F(PushHelpersTest, ShownAimGetsAnIndicatorThatFollowsTheStick) {
  MakeRocket();
  push->angleIndicatorPrefab = game.game().scenes().Template("AngleIndicator");
  game.Step(1);
  ASSERT_TRUE(push->angleIndicatorInstance);
  for (int i = 0; i <= 20; ++i) {  // sweeping the stick from 100 to 120 degrees
    StickTowards(100.0f + static_cast<float>(i), 0.3f);
    game.Step(1);
  }
  // Spare frames for the indicator to reach the last stick angle before the tight check.
  game.Step(2);
  EXPECT_NEAR(push->angleIndicatorInstance->transform().rotation(), 120.0f, 0.01f);
  EXPECT_GT(push->indicatorAlphaValue, 0.1f);
  EXPECT_LE(push->indicatorAlphaValue, 0.3f);
  game.RunFor(2.0f);  // held still, it fades out
  EXPECT_FLOAT_EQ(push->indicatorAlphaValue, 0.0f);
}

TEST_F(PushHelpersTest, ForcedHiddenJoystickIsSwitchedOnceAndSaved) {
  // The process id keeps test runs going on at the same time out of each other's saves.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rocket_flight_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  GameOptions o = rk::TestGame::DefaultOptions();
  o.saveDir = dir.string();
  rk::TestGame g(o);
  g.LoadEmptyScene();
  GameStatus& gs = g.scene().CreateObject("GameStatus").AddComponent<GameStatus>();
  g.Step(1);
  ASSERT_TRUE(gs.isLoaded);
  gs.forceHiddenJoystick = true;
  gs.joystickBool = true;
  gs.aimBool = true;
  // No frame is stepped before the checks, so the switch and the save must happen while the
  // component is being added.
  g.scene().CreateObject("Switch").AddComponent<ForceHiddenJoystick>();
  EXPECT_FALSE(gs.forceHiddenJoystick);
  EXPECT_FALSE(gs.joystickBool);
  EXPECT_FALSE(gs.aimBool);
  // A separate reader checks what is on disk, not the values gs holds in memory.
  SaveFile file(dir.string(), [](const std::string&) {});
  SaveFile::LoadResult saved = file.Load();
  ASSERT_EQ(saved.status, SaveFile::LoadStatus::kLoaded);
  EXPECT_FALSE(saved.save.joystickBool);
  EXPECT_FALSE(saved.save.forceHiddenJoystick);

  // A later level leaves the settings alone.
  gs.joystickBool = true;
  // The first switch cleared forceHiddenJoystick, so this one must leave joystickBool on.
  g.scene().CreateObject("Switch2").AddComponent<ForceHiddenJoystick>();
  EXPECT_TRUE(gs.joystickBool);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rk::game::testing
