// The level's frame-rate sampling into the game state: every 3 s of normal play the level
// goals copy the frame-rate monitor's figures into the game state, and never during the
// countdown, a pause or slow motion, whose frames say nothing about the machine.
#include "LevelFixture.h"
#include "game/quality/FPSDisplay.h"

namespace rk::game::testlevel {
namespace {

class QualitySamplingTest : public LevelFixture {};

TEST_F(QualitySamplingTest, OnlyNormalPlayIsSampled) {
  Load("A01");
  FPSDisplay* monitor = g().Get<FPSDisplay>("QualityCalculations");
  ASSERT_NE(monitor, nullptr);
  g().RunFor(3.5f);  // the countdown and the start of play: the first sample is still ahead
  const int index = LevelIndex("A01");
  ASSERT_GE(index, 0);
  EXPECT_EQ(State().fps_1[index], 0);
  g().RunFor(2.5f);
  ASSERT_GT(State().averageFPS[index], 0);  // sampled
  EXPECT_GT(State().averageObjects[index], 0);

  // A marker no sample writes: while it stays, nothing was sampled. Times are real seconds.
  auto unsampledFor = [&](float seconds) {
    State().fps_1[index] = -7;
    g().RunFor(seconds);
    return State().fps_1[index] == -7;
  };
  Screens().PauseGame();
  EXPECT_TRUE(unsampledFor(4.0f)) << "paused";
  Screens().ResumeGame();
  EXPECT_FALSE(unsampledFor(3.5f)) << "playing again";
  // The death dialog's slow motion (0.2) lasts 3 s of game time, 15 s of real time: the
  // sampling timer runs on through it, but takes no figures.
  Screens().ShowDiedDialog();
  ASSERT_FLOAT_EQ(g().game().time().timeScale(), 0.2f);
  EXPECT_TRUE(unsampledFor(14.5f)) << "slow motion";
  EXPECT_FLOAT_EQ(g().game().time().timeScale(), 0.2f);
}

}  // namespace
}  // namespace rk::game::testlevel
