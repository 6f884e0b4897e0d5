// Whole level plays through the real scenes: start dialog and countdown, kills, completion
// with its booking and stepped dialog, the circle variant, and leaving for the main menu.
#include <algorithm>
#include <limits>

#include "LevelFixture.h"

namespace rk::game::testlevel {
namespace {

class LevelFlowTest : public LevelFixture {};

TEST_F(LevelFlowTest, StartDialogShowsGoalsAndCountsDownInSlowMotion) {
  Load("A02");
  g().Step(1);
  EXPECT_EQ(TextOf("Goal1Text"), "Destroy all enemies.");
  EXPECT_EQ(TextOf("Goal2Text"), "");
  EXPECT_EQ(TextOf("CountdownText"), "3");
  EXPECT_FALSE(Hidden("CountdownDialog"));
  EXPECT_TRUE(Hidden("PauseButton"));
  EXPECT_TRUE(Hidden("LevelCompletedDialog"));
  EXPECT_TRUE(Hidden("YouDiedDialog"));
  EXPECT_EQ(TextOf("EnemiesRemainingText"), "10");
  // The first 0.05 s of game time run at 1, then the countdown holds 0.3.
  g().RunFor(0.1f);
  EXPECT_FLOAT_EQ(Scale(), 0.3f);
  g().RunFor(2.0f);
  EXPECT_EQ(TextOf("CountdownText"), "1");
  EXPECT_FLOAT_EQ(Scale(), 0.3f);
  g().RunFor(1.3f);  // 3.4 s of real time in all
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(Hidden("CountdownDialog"));
  EXPECT_FALSE(Hidden("PauseButton"));
  EXPECT_TRUE(Screens().splashscreenRemoved);
  // About one second of game time passed: the level clock starts about now.
  EXPECT_NEAR(Now(), Goals().startTime, 0.25);
}

TEST_F(LevelFlowTest, FullLevelIsBookedPaidSavedAndShownStepByStep) {
  LoadAndPlay("A02");
  State().adBool = false;  // a player who turned advertisements off
  const int creditsBefore = State().creditCurrent;
  g().RunFor(20.0f);
  EXPECT_EQ(TextOf("LiveTimeText"),
            std::to_string(static_cast<int>(std::nearbyint(Now() - Screens().levelStartTime))));
  KillTargets(9);
  g().RunFor(0.5f);
  EXPECT_EQ(TextOf("EnemiesRemainingText"), "1");
  EXPECT_FALSE(Goals().GoalsMet());
  KillTargets();
  const double killedAt = Now();
  g().RunFor(0.25f);
  ASSERT_TRUE(Goals().GoalsMet());
  const float completion = Goals().completionTime;
  EXPECT_NEAR(completion, killedAt - Goals().startTime, 0.21);
  // Booking follows 1.5 s after the goals were met.
  g().RunFor(1.2f);
  EXPECT_EQ(Events().Count("levelCompleted"), 0);
  g().RunFor(0.4f);
  ASSERT_EQ(Events().Count("levelCompleted"), 1);

  GameStatus& gs = State();
  ASSERT_EQ(gs.levelsCompleted.size(), 1u);
  EXPECT_EQ(gs.levelsCompleted[0], "A02");
  EXPECT_NE(std::find(gs.levelsAvailable.begin(), gs.levelsAvailable.end(), "A03"),
            gs.levelsAvailable.end());
  const int bonus = LevelGoals::TimeBonus(completion, gs.GetNormTime("A02"), Goals().currentKills);
  EXPECT_GT(bonus, 0);
  EXPECT_EQ(gs.creditCurrent, creditsBefore + 10 + bonus);
  const Save file = FileState();
  EXPECT_EQ(file.creditCurrent, gs.creditCurrent);
  EXPECT_EQ(file.levelsCompleted, gs.levelsCompleted);
  EXPECT_EQ(file.levelsAvailable, gs.levelsAvailable);

  // The dialog: 0.3 while its figures appear one by one every 0.1 s of game time.
  EXPECT_FLOAT_EQ(Scale(), 0.3f);
  EXPECT_FALSE(Hidden("LevelCompletedDialog"));
  EXPECT_TRUE(Hidden("Header"));
  EXPECT_TRUE(Hidden("PauseButton"));
  g().RunFor(2.5f);  // 0.75 s of game time: every figure is shown
  const std::string seconds = std::to_string(static_cast<int>(std::nearbyint(completion))) + "s";
  EXPECT_EQ(TextOf("NewTimeText"), seconds);
  EXPECT_EQ(TextOf("BestTimeText"), seconds);
  EXPECT_EQ(TextOf("KillScoreText"), "10");
  EXPECT_EQ(TextOf("TimeBonusText"), std::to_string(bonus));
  EXPECT_EQ(TextOf("TotalScoreText"), std::to_string(10 + bonus));
  EXPECT_EQ(TextOf("QuickAdText"), "Continue");
  EXPECT_EQ(El("QuickAdTwinkle")->transform().position().x, -9999.0f);
  EXPECT_FLOAT_EQ(Scale(), 0.3f);
  g().RunFor(4.5f);  // step 20 at 2 s of game time after the dialog began
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_EQ(Screens().i_LevelCompleted, 21);
  EXPECT_FALSE(Screens().IsScheduled("ShowLevelCompletedDialog"));
}

TEST_F(LevelFlowTest, LeavingAfterCompletionActivatesTheHeldBackMenuOnce) {
  LoadAndPlay("A01");
  g().RunFor(5.0f);
  KillTargets();
  g().RunFor(12.0f);  // completion booked, dialog frozen at step 20
  ASSERT_FLOAT_EQ(Scale(), 0.0f);
  ASSERT_TRUE(Screens().loadMainMenuOperation);
  const int played = State().timePlayedCurrent;
  const int attempts = State().failedAttempts[LevelIndex("A01")];
  const float levelSeconds = static_cast<float>(Now()) - Screens().levelStartTime;
  // Ads are on, but no advertising partner is in the level: the button goes straight home.
  ASSERT_TRUE(State().adBool);
  TapOn("QuickAdButton");
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  g().Step(2);
  EXPECT_EQ(g().game().scenes().activeSceneName(), "Main Menu");
  EXPECT_EQ(g().game().scenes().QueuedLoads(), 0u);
  GameStatus* gs = g().Get<GameStatus>("GameStatus");
  ASSERT_NE(gs, nullptr);  // the state survived the scene change
  EXPECT_EQ(gs->timePlayedCurrent, played + static_cast<int>(levelSeconds));
  EXPECT_EQ(gs->failedAttempts[gs->ReturnLevelIndex("A01")], attempts + 1);
}

TEST_F(LevelFlowTest, CircleLevelNeedsKillsAndTheCircleAtOneCheckThenFinishesSooner) {
  Load("A03");
  g().Step(1);
  EXPECT_EQ(TextOf("Goal1Text"), "Destroy all enemies.");
  EXPECT_EQ(TextOf("Goal2Text"), "Reach the circle.");
  EXPECT_FLOAT_EQ(CanvasElements(Screens()).ImageColor("HeaderCircle").a, 1.0f);
  SceneObject* blue = El("BlueBg");
  EXPECT_FLOAT_EQ(blue->transform().localPosition().x, -1.05f);
  EXPECT_FLOAT_EQ(blue->transform().localScale().x, 0.015f);
  g().RunFor(3.5f);
  KillTargets();
  g().RunFor(2.0f);
  EXPECT_FALSE(Goals().GoalsMet());  // the rocket is far from the circle
  EXPECT_FALSE(Goals().endOfLevelCircleHit);
  SceneObject* rocket = g().scene().FindWithTag("Player");
  const Vec3 circle = Goals().endOfLevelCircle->transform().position();
  rocket->transform().SetPosition(circle + Vec3{0, 3.05f, 0});  // just out of reach
  g().RunFor(1.0f);
  EXPECT_FALSE(Goals().GoalsMet());
  rocket->transform().SetPosition(circle + Vec3{2.9f, 0, 0});
  g().RunFor(0.25f);
  ASSERT_TRUE(Goals().GoalsMet());
  g().RunFor(0.3f);
  EXPECT_EQ(Events().Count("levelCompleted"), 0);
  g().RunFor(0.3f);  // 0.5 s with a circle, not 1.5 s
  EXPECT_EQ(Events().Count("levelCompleted"), 1);
  EXPECT_EQ(State().levelsCompleted.back(), "A03");
}

TEST_F(LevelFlowTest, GoalsMetBeforeTheClockStartsCountZeroSeconds) {
  Load("A01");
  Goals().killsRequired = 0;
  g().Step(1);
  ASSERT_TRUE(Goals().GoalsMet());
  EXPECT_FLOAT_EQ(Goals().completionTime, 0.0f);  // not -1 s
  g().RunFor(6.0f);                               // 1.5 s of game time, mostly at 0.3
  ASSERT_EQ(Events().Count("levelCompleted"), 1);
  EXPECT_FLOAT_EQ(State().bestTime[LevelIndex("A01")], 0.0f);
}

TEST_F(LevelFlowTest, KillGoalLiftedDuringPlayCompletesAtTheNextCheck) {
  LoadAndPlay("A02");
  g().RunFor(1.0f);
  Goals().killsRequired = -1;
  g().RunFor(0.22f);
  EXPECT_TRUE(Goals().GoalsMet());
  EXPECT_EQ(TextOf("EnemiesRemainingText"), "0");
}

TEST_F(LevelFlowTest, APreloadedLevelSwitchesToTheLevelThePlayerPickedLast) {
  Load("Main Menu");
  g().Step(2);
  State().overrideSceneLoad = "A02";
  // As the level detail dialog does it: a background load released inside a frame.
  game().scenes().LoadSceneInBackground("A01", true);
  g().Step(3);
  EXPECT_EQ(game().scenes().activeSceneName(), "A02");
  EXPECT_EQ(State().overrideSceneLoad, "");
  EXPECT_EQ(Goals().killsRequired, 10);
  // The same from a level scene loaded outside a frame (the first scene of a run).
  State().overrideSceneLoad = "A03";
  Load("A01");
  g().Step(2);
  EXPECT_EQ(game().scenes().activeSceneName(), "A03");
}

// A slower repeat of a completed level keeps and shows the earlier, better time as the best.
TEST_F(LevelFlowTest, ASlowerRepeatShowsTheEarlierBestTime) {
  auto complete = [&](float playFor) {
    LoadAndPlay("A01");
    g().RunFor(playFor);
    KillTargets();
    g().RunFor(12.0f);
    ASSERT_FLOAT_EQ(Scale(), 0.0f);  // the dialog has shown every figure
  };
  complete(2.0f);
  const float first = Goals().completionTime;
  ASSERT_EQ(State().bestTime.size(), 1u);
  complete(9.0f);
  const float second = Goals().completionTime;
  ASSERT_GT(second, first + 5.0f);
  EXPECT_EQ(State().bestTime, std::vector<float>{first});
  EXPECT_EQ(TextOf("NewTimeText"), std::to_string(static_cast<int>(std::nearbyint(second))) + "s");
  EXPECT_EQ(TextOf("BestTimeText"), std::to_string(static_cast<int>(std::nearbyint(first))) + "s");
  EXPECT_EQ(FileState().bestTime, std::vector<float>{first});
}

// A balance or a play time at the integer limit stays there: no wrap to a debt or to a
// negative play time, neither in the state nor in the file.
TEST_F(LevelFlowTest, CreditsAndPlayTimeNearTheIntegerLimitSaturate) {
  LoadAndPlay("A01");
  State().creditCurrent = std::numeric_limits<int32_t>::max() - 3;
  State().timePlayedCurrent = std::numeric_limits<int32_t>::max() - 1;
  g().RunFor(5.0f);
  KillTargets();
  g().RunFor(12.0f);
  ASSERT_EQ(Events().Count("levelCompleted"), 1);
  EXPECT_EQ(State().creditCurrent, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(FileState().creditCurrent, std::numeric_limits<int32_t>::max());
  TapOn("QuickAdButton");
  g().Step(2);
  GameStatus* gs = g().Get<GameStatus>("GameStatus");
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(gs->timePlayedCurrent, std::numeric_limits<int32_t>::max());
}

TEST(TimeBonusTest, FollowsTheNormTime) {
  struct Case {
    float time, norm;
    int kills, bonus;
  } cases[] = {
      {120, 90, 10, 5},  // r = 0.667, f = 0.444, sqrt(1.5) = 1.225
      {80, 90, 10, 12},  // within the norm time f = 1
      {90, 90, 10, 12},  // exactly the norm time
      {180, 90, 10, 0},  // twice the norm time
      {500, 90, 10, 0},  // beyond
      {60, 90, 0, 0},    // no kills
      {60, 0, 10, 0},    // no norm time: no bonus rather than a division by zero
      {10, 240, 4, 8},   // sqrt(4) * 4
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelGoals::TimeBonus(c.time, c.norm, c.kills), c.bonus)
        << c.time << " " << c.norm << " " << c.kills;
  }
}

}  // namespace
}  // namespace rk::game::testlevel
