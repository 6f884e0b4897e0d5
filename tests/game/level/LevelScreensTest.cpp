// The level screens through the real scenes: death and restart, pause and focus loss,
// the completion dialog's figures, protected creatures, the aspect adaptation and the
// frame-rate sampling.
#include "LevelFixture.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/WindowFocus.h"
#include "game/level/CheckIfCreatureIsAlive.h"

namespace rk::game::testlevel {
namespace {

// Plays levels loaded from their scene files and checks what the player sees and what the game
// status records. A test loads a level by its code, lets simulated time run, acts through buttons,
// keys or direct calls, then reads element visibility, the time scale and the saved figures. Load
// leaves the start countdown running, while LoadAndPlay goes on to normal play, so the choice
// decides which rules apply. RunFor counts unscaled seconds, so timers in game time take longer in
// slow motion and stand still in a pause.
class LevelScreensTest : public LevelFixture {};

TEST_F(LevelScreensTest, DeathShowsTheDialogInSlowMotionThenStopsAndRestartCountsAnAttempt) {
  LoadAndPlay("A01");
  g().RunFor(4.0f);
  const int index = LevelIndex("A01");
  // Both figures are read before the death, so the single added attempt checked below covers death
  // and restart together.
  const int attempts = State().failedAttempts[index];
  const int played = State().timePlayedCurrent;
  g().scene().Destroy(*g().scene().FindWithTag("Player"));
  g().RunFor(1.05f);
  EXPECT_FALSE(Hidden("YouDiedDialog"));
  EXPECT_FALSE(Hidden("HomeButton"));
  EXPECT_FALSE(Hidden("RepeatButton"));
  EXPECT_TRUE(Hidden("PauseButton"));
  EXPECT_TRUE(Hidden("Joystick"));
  EXPECT_FLOAT_EQ(Scale(), 0.2f);
  EXPECT_FALSE(Goals().IsScheduled("CheckLevelGoals"));  // goal checking stopped for good
  // 15.2 s at scale 0.2 is 3.04 s of game time, just past the 3 s.
  g().RunFor(15.2f);                                     // 3 s of game time at 0.2
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  // Escape no longer toggles play behind the death dialog.
  g().Press("Escape");
  g().Step(1);
  g().Release("Escape");
  g().Step(1);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_FALSE(Hidden("RepeatButton"));

  // Must be read before the tap, because the restart replaces the scene and its start time. Game
  // time stands still at scale 0, so the value cannot drift before the button is handled. The cast
  // below drops the fraction: 7.9 s would add 7.
  const float levelSeconds = static_cast<float>(Now()) - Screens().levelStartTime;
  TapOn("RepeatButton");
  EXPECT_EQ(State().failedAttempts[index], attempts + 1);
  EXPECT_EQ(State().timePlayedCurrent, played + static_cast<int>(levelSeconds));
  // The count must already be on disk when the button returns, before the reload has run.
  EXPECT_EQ(FileState().failedAttempts[index], attempts + 1);
  TapOn("RepeatButton");  // a second press while the reload runs counts nothing
  EXPECT_EQ(State().failedAttempts[index], attempts + 1);
  g().Step(2);
  // The level scene was loaded again: a fresh start dialog.
  EXPECT_EQ(game().scenes().activeSceneName(), "A01");
  EXPECT_FALSE(Screens().splashscreenRemoved);
  EXPECT_NE(g().scene().FindWithTag("Player"), nullptr);
  // Death left the scale at 0, so 0.3 here shows that the reloaded level sets its own slow motion.
  g().RunFor(0.2f);
  EXPECT_FLOAT_EQ(Scale(), 0.3f);
}

TEST_F(LevelScreensTest, LeavingBeforeTheCountdownEndsCountsOnlyWhatTheRulesSay) {
  Load("A01");
  g().RunFor(1.0f);
  const int index = LevelIndex("A01");
  const int attempts = State().failedAttempts[index];
  const int played = State().timePlayedCurrent;
  Screens().RestartLevel();  // before the clock started: nothing is counted
  EXPECT_EQ(State().failedAttempts[index], attempts);
  EXPECT_EQ(State().timePlayedCurrent, played);
  // Lets the reload finish, so the second half starts from a new countdown.
  g().Step(2);
  g().RunFor(1.0f);
  GameStatus& gs = State();
  Screens().ToMainMenuQuickAd(true);  // home: an attempt, but no play time
  // The early restart added nothing, so this one attempt comes from going home alone.
  EXPECT_EQ(gs.failedAttempts[index], attempts + 1);
  EXPECT_EQ(gs.timePlayedCurrent, played);
  g().Step(3);
  EXPECT_EQ(game().scenes().activeSceneName(), "Main Menu");
}

TEST_F(LevelScreensTest, PauseFreezesGameTimeAndTimersUntilResumed) {
  LoadAndPlay("A02");
  g().RunFor(2.0f);
  TapOn("PauseButton");
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_FALSE(Screens().gameIsPlaying);
  for (const char* shown :
       {"Background", "HomeButton", "SoundButton", "RepeatButton", "PlayButton"}) {
    EXPECT_FALSE(Hidden(shown)) << shown;
  }
  for (const char* hidden : {"Header", "Joystick", "PauseButton", "ReverseR"}) {
    EXPECT_TRUE(Hidden(hidden)) << hidden;
  }
  // Compared exactly further down: not even one small step of game time may pass during the pause.
  const double frozen = Now();
  const std::string liveTime = TextOf("LiveTimeText");
  // The targets die while time stands still, so the goals are in fact fulfilled but cannot be
  // noticed until play resumes. The 5 s below would otherwise be ample, as 0.25 s is enough after
  // resuming.
  KillTargets();
  g().RunFor(5.0f);
  EXPECT_EQ(Now(), frozen);
  EXPECT_EQ(TextOf("LiveTimeText"), liveTime);
  EXPECT_FALSE(Goals().GoalsMet());  // its check is a timer: it waits too
  TapOn("PlayButton");
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(Hidden("Background"));
  // Guards the next check: the button's absence after resuming is only right at this weapon level.
  ASSERT_EQ(State().secondaryWeaponCurrent, 1);  // no missiles yet: no button all level
  EXPECT_TRUE(Hidden("SecondaryShootButton"));
  EXPECT_FALSE(Hidden("PauseButton"));
  g().RunFor(0.25f);
  EXPECT_TRUE(Goals().GoalsMet());
  // Escape toggles too.
  g().Press("Escape");
  g().Step(1);
  g().Release("Escape");
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  g().Press("Escape");
  g().Step(1);
  g().Release("Escape");
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(LevelScreensTest, PauseDuringTheCountdownEndsItForGood) {
  Load("A02");
  g().RunFor(1.0f);
  g().Press("Escape");
  g().Step(1);
  g().Release("Escape");
  EXPECT_TRUE(Screens().splashscreenRemoved);
  EXPECT_TRUE(Hidden("CountdownDialog"));
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  // The pending countdown step waits through the pause as well; it could only come due in the
  // second after ResumeGame.
  g().RunFor(0.5f);
  Screens().ResumeGame();
  g().RunFor(1.0f);  // the countdown step left pending must not bring back 0.3
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  // Scale() shows just the latest value, so a short fall back to 0.3 that was overwritten by 1
  // would go unseen. The event log keeps such changes, hence the count.
  int slowMotion = 0;
  for (const auto& e : Events().events()) {
    if (e["event"] == "timeScale" && e["scale"] == 0.3) ++slowMotion;
  }
  EXPECT_EQ(slowMotion, 2);  // the two of the start, none after the pause
}

TEST_F(LevelScreensTest, LosingWindowFocusPausesLikeThePauseButton) {
  LoadAndPlay("A01");
  WindowFocus* focus = game().Service<WindowFocus>();
  ASSERT_NE(focus, nullptr);
  focus->Set(game(), false);
  // No frame runs after Set, so the pause has to take effect within the call.
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_FALSE(Hidden("PlayButton"));
  focus->Set(game(), true);
  g().RunFor(1.0f);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);  // the player resumes with the play button
  // Focus changed twice, out and back, but only the loss is logged under this name.
  EXPECT_EQ(Events().Count("focusLost"), 1);
}

TEST_F(LevelScreensTest, CompletionFiguresRoundHalvesToEven) {
  // The two halves together pin the rule: 94.5 goes down to 94 and 95.5 up to 96. Rounding halves
  // up would give 95 for the first, and cutting off would give 95 for the second. The total is
  // credits plus bonus, 12 + 5 = 17.
  struct Case {
    float time;
    int credits, bonus;
    const char *newTime, *total;
  } cases[] = {{94.5f, 12, 5, "94s", "17"}, {95.5f, 12, 5, "96s", "17"}, {3.2f, 0, 0, "3s", "0"}};
  for (const Case& c : cases) {
    Make({1280, 640});
    LoadAndPlay("A02");
    Screens().PublicShowLevelCompletedDialog(c.time, c.credits, c.bonus);
    EXPECT_FLOAT_EQ(Scale(), 0.3f);
    g().RunFor(2.0f);
    EXPECT_EQ(TextOf("NewTimeText"), c.newTime);
    EXPECT_EQ(TextOf("KillScoreText"), std::to_string(c.credits));
    EXPECT_EQ(TextOf("TimeBonusText"), std::to_string(c.bonus));
    EXPECT_EQ(TextOf("TotalScoreText"), c.total);
  }
}

TEST_F(LevelScreensTest, DeathAfterTheGoalsAreMetLeavesTheCompletionStanding) {
  LoadAndPlay("A01");
  KillTargets();
  g().RunFor(0.25f);
  ASSERT_TRUE(Goals().GoalsMet());
  g().scene().Destroy(*g().scene().FindWithTag("Player"));
  // Even at 0.3 scale this is 2.4 s of game time, more than the 1.05 s in which the death dialog
  // appears elsewhere.
  g().RunFor(8.0f);
  EXPECT_TRUE(Hidden("YouDiedDialog"));
  EXPECT_FALSE(Hidden("LevelCompletedDialog"));
  EXPECT_EQ(State().levelsCompleted.back(), "A01");
}

TEST_F(LevelScreensTest, ProtectedCreaturesAllGoneFailTheLevelWhileThePlayerLives) {
  Load("A02");
  SceneObject& a = g().scene().CreateObject("CreatureA");
  SceneObject& b = g().scene().CreateObject("CreatureB");
  SceneObject& watch = g().scene().CreateObject("CreatureWatch");
  auto& check = watch.AddComponent<CheckIfCreatureIsAlive>();
  check.creatureToCheck = &a;
  // Slots 1 and 4 are filled with a gap between them, so registration must look at each slot and
  // not stop at the first empty one.
  check.creatureToCheck4 = &b;
  g().RunFor(3.5f);
  EXPECT_EQ(check.creaturesRegistered, 2);
  EXPECT_TRUE(check.creatureAttached);
  EXPECT_TRUE(check.creatureAttached4);
  EXPECT_FALSE(check.creatureAttached2);
  g().scene().Destroy(a);
  g().RunFor(3.0f);  // one of two gone, checked again and again: still alive
  // A creature must be counted once however often the check runs; counting it again would reach
  // two and fail the level while b still lives.
  EXPECT_EQ(check.creaturesDied, 1);
  EXPECT_TRUE(Hidden("YouDiedDialog"));
  g().scene().Destroy(b);
  g().RunFor(1.05f);
  EXPECT_FALSE(Hidden("YouDiedDialog"));
  // The player is still there, so the dialog can only come from the creature check.
  EXPECT_NE(g().scene().FindWithTag("Player"), nullptr);
  EXPECT_FLOAT_EQ(Scale(), 0.2f);
  EXPECT_FALSE(check.IsScheduled("CheckCreature"));
}

TEST_F(LevelScreensTest, ControlsFollowTheDisplayAspect) {
  // The aspects are 2.5, about 1.78 and 2. Wider than 2:1 shifts only x, narrower shifts only y,
  // and 2:1 itself shifts nothing.
  struct Case {
    Vec2 screen;
    float shiftX, shiftY;
  } cases[] = {{{2560, 1024}, 270, 0}, {{1920, 1080}, 0, -60}, {{1280, 640}, 0, 0}};
  for (const Case& c : cases) {
    Make({1280, 640});
    Load("A01");
    g().Step(1);
    // Reference positions at 2:1, copied by value because the next Make replaces the game they
    // come from.
    const Vec3 header = Screens().headerPosition;
    const Vec3 special = Screens().specialWeaponPosition;
    const Vec3 primary = CanvasElements(Screens()).LocalPosition("PrimaryShootButton");
    Make(c.screen);
    Load("A01");
    g().Step(1);
    ManageCanvasObjects& s = Screens();
    EXPECT_NEAR(s.pixelShiftX, c.shiftX, 0.5f);
    EXPECT_NEAR(s.pixelShiftY, c.shiftY, 0.5f);
    // The elements move by different shares and signs of the shift. For 1920 x 1080 with shiftY
    // -60, the header rises by 60, the special weapon by 15, and the primary button drops by 30.
    EXPECT_NEAR(s.headerPosition.x - header.x, c.shiftX, 0.5f);
    EXPECT_NEAR(s.headerPosition.y - header.y, -c.shiftY, 0.5f);
    EXPECT_NEAR(s.specialWeaponPosition.x - special.x, -c.shiftX, 0.5f);
    EXPECT_NEAR(s.specialWeaponPosition.y - special.y, -c.shiftY * 0.25f, 0.5f);
    const Vec3 p = CanvasElements(s).LocalPosition("PrimaryShootButton");
    EXPECT_NEAR(p.y - primary.y, c.shiftY * 0.5f, 0.5f);
  }
}

TEST_F(LevelScreensTest, RewardTiersFollowTheCompletedLevels) {
  // The number and the blanks after it fill six characters, so the bracket stays in place for two
  // and three digits. 94 and 95 lie on either side of a tier's edge.
  EXPECT_EQ(ManageCanvasObjects::RewardedAdLabel(0), "Watch ad ( get 20    )");
  EXPECT_EQ(ManageCanvasObjects::RewardedAdLabel(10), "Watch ad ( get 30    )");
  EXPECT_EQ(ManageCanvasObjects::RewardedAdLabel(89), "Watch ad ( get 100   )");
  EXPECT_EQ(ManageCanvasObjects::RewardedAdLabel(94), "Watch ad ( get 120   )");
  EXPECT_EQ(ManageCanvasObjects::RewardedAdLabel(95), "Watch ad ( get 150   )");
  LoadAndPlay("A01");
  EXPECT_EQ(TextOf("RewardedAdText"), "Watch ad ( get 20    )");
}

}  // namespace
}  // namespace rk::game::testlevel
