// Leaving a level through the advertisements with the simulated provider: the interstitial
// (shown, failed, offline), the rewarded advertisement of the completion dialog (credits by
// tier, paid once) and a run without advertisements.
#include "AdsFixture.h"
#include "game/ads/LevelFinishedRewardedAd.h"

namespace rk::game::testlevel {
namespace {

class LevelAdsTest : public AdsFixture {
 protected:
  void DieAndGoHome() {
    g().scene().Destroy(*g().scene().FindWithTag("Player"));
    g().RunFor(1.1f);
    ASSERT_FALSE(Hidden("YouDiedDialog"));
    TapOn("HomeButton");
  }
  LevelFinishedRewardedAd& Rewarded() {
    return *g().Get<LevelFinishedRewardedAd>("LevelFinishedRewardedAd");
  }
};

TEST_F(LevelAdsTest, TheInterstitialLoadedEarlyShowsOnTheWayHomeAndItsCloseOpensTheMenu) {
  Make();
  LoadAndPlay("A01");  // one unit to destroy: both advertisements load from the start
  EXPECT_TRUE(State().adPreloaded);
  EXPECT_TRUE(Screens().voluntaryAdPreloaded);
  EXPECT_TRUE(g().LogContains("Voluntary ad preloaded."));
  Screens().PauseGame();
  TapOn("HomeButton");
  EXPECT_TRUE(g().LogContains("Ad should be preloaded and I should be showing ad now..."));
  ASSERT_TRUE(AdShowing());
  TapOn("HomeButton");  // under the advertisement: nothing happens
  g().RunFor(1.0f);
  EXPECT_EQ(Scene(), "A01");  // the menu waits for the close
  EXPECT_TRUE(PressOverlay(PlatformUiOverlay::kAdClose));
  g().Step(2);
  EXPECT_EQ(Scene(), "Main Menu");
}

// A provider whose loads fail (no fill, network up): the way home asks once more however often
// the button is pressed, and when that load fails too the player goes on to the menu instead
// of waiting for good.
TEST_F(LevelAdsTest, WhenTheInterstitialCannotLoadTheWayHomeGoesOnWithoutIt) {
  Make(AdsMode::kFail);
  LoadAndPlay("A01");
  EXPECT_TRUE(g().LogContains("HandleFailedToReceiveAd event received with message: No fill"));
  EXPECT_FALSE(State().adPreloaded);
  EXPECT_EQ(Scene(), "A01");  // a failed early load changes nothing else
  DieAndGoHome();
  EXPECT_TRUE(g().LogContains("ad was not preloaded, try loading now and showing ad in 1 second"));
  TapOn("HomeButton");
  EXPECT_EQ(CountLog("Ads: desktop-interstitial failed to load: No fill"), 1);
  g().RunFor(0.7f);
  EXPECT_EQ(CountLog("Ads: desktop-interstitial failed to load: No fill"), 2);
  EXPECT_TRUE(
      g().LogContains("The advertisement could not be loaded: on to the main menu without it"));
  g().Step(2);
  EXPECT_EQ(Scene(), "Main Menu");
  EXPECT_FALSE(AdShowing());
}

TEST_F(LevelAdsTest, OfflineTheEnableInternetDialogRetriesTheKindAskedForOnce) {
  Make(AdsMode::kOffline);
  Complete("A01");
  TapOn("RewardedAdButton");
  EXPECT_FALSE(Hidden("EnableInternetDialog"));
  EXPECT_TRUE(Hidden("LevelCompletedDialog"));
  TapOn("EnableInternetButton");
  TapOn("EnableInternetButton");  // a second press while the retry waits changes nothing
  EXPECT_TRUE(Screens().IsScheduled("ShowRewardedAdDelayed"));
  EXPECT_FALSE(Screens().IsScheduled("ShowAdDelayed"));  // no interstitial for a rewarded choice
  g().RunFor(5.0f);
  EXPECT_EQ(Scene(), "A01");
  // The network comes back: the next retry loads and shows the rewarded advertisement.
  platform_->reachability().Set(NetworkReachability::ReachableViaLocalAreaNetwork);
  Rewarded().PreloadVoluntaryAd();
  g().RunFor(3.6f);
  ASSERT_TRUE(AdShowing());
  EXPECT_TRUE(PressOverlay(PlatformUiOverlay::kAdClose));
  g().Step(2);
  EXPECT_EQ(Scene(), "Main Menu");
}

// Restarting is refused once the way home waits for the network, so the attempt counts once.
TEST_F(LevelAdsTest, OnceTheWayHomeWaitsForTheInternetRestartChangesNothing) {
  Make(AdsMode::kOffline);
  LoadAndPlay("A01");
  const int index = LevelIndex("A01");
  const int attempts = State().failedAttempts[index];
  DieAndGoHome();
  EXPECT_TRUE(g().LogContains("Ad is not preloaded AND there is no internet -> turn it on!"));
  ASSERT_FALSE(Hidden("EnableInternetDialog"));
  TapOn("RepeatButton");
  EXPECT_EQ(State().failedAttempts[index], attempts + 1);
  EXPECT_EQ(game().scenes().QueuedLoads(), 1u);  // only the held-back main menu
}

// The reward of the completion dialog: its tier's credits from the reported amount, paid once
// however often the button is pressed, and the menu opens with the reward.
TEST_F(LevelAdsTest, TheRewardedAdvertisementPaysItsTierOnceAndOpensTheMenu) {
  struct Case {
    int completedBefore;
    const char* label;
    int credits;
  };
  for (const Case c :
       {Case{8, "Watch ad ( get 20    )", 20},  // 9th completion: still tier 1
        Case{9, "Watch ad ( get 20    )", 20}, Case{10, "Watch ad ( get 30    )", 30},
        Case{95, "Watch ad ( get 150   )", 150}}) {
    SCOPED_TRACE(c.completedBefore);
    Make();
    WithCompletedLevels(c.completedBefore);
    Complete("A01");
    EXPECT_EQ(TextOf("RewardedAdText"), c.label);
    const int before = State().creditCurrent;
    TapOn("RewardedAdButton");
    ASSERT_TRUE(AdShowing());
    TapOn("RewardedAdButton");             // under the advertisement
    Screens().ToMainMenuRewardedAd(true);  // and a second exit anyway: refused
    Rewarded().ShowLoadedVoluntaryAd();    // a second show while it runs: nothing
    g().RunFor(1.2f);                      // watched long enough for the reward
    EXPECT_TRUE(PressOverlay(PlatformUiOverlay::kAdClose));
    EXPECT_EQ(State().creditCurrent, before + c.credits);
    EXPECT_EQ(FileState().creditCurrent, before + c.credits);  // saved
    g().Step(2);
    EXPECT_EQ(Scene(), "Main Menu");
    EXPECT_EQ(State().creditCurrent, before + c.credits);
  }
}

TEST_F(LevelAdsTest, ClosingTheRewardedAdvertisementEarlyPaysNothingAndAFractionIsDropped) {
  Make();
  platform_->simulatedAds().Config().rewards[AdAccount::Of(game()).LevelFinishedUnit(0)] = 49.9;
  Complete("A01");
  int before = State().creditCurrent;
  TapOn("RewardedAdButton");
  ASSERT_TRUE(AdShowing());
  EXPECT_TRUE(PressOverlay(PlatformUiOverlay::kAdClose));  // before the reward
  EXPECT_EQ(State().creditCurrent, before);
  g().Step(2);
  EXPECT_EQ(Scene(), "Main Menu");

  Load("A01");  // the same tier again, watched to the end this time
  g().RunFor(3.5f);
  KillTargets();
  g().RunFor(10.0f);
  before = State().creditCurrent;  // the level's own credits are booked by now
  TapOn("RewardedAdButton");
  g().RunFor(3.5f);
  EXPECT_EQ(State().creditCurrent, before + 49);
}

// Without a provider (`--ads none`, or ads off in the settings file) the completion dialog
// offers no advertisement and every exit goes straight to the main menu.
TEST_F(LevelAdsTest, WithoutAdvertisementsTheDialogOffersNoneAndHomeIsDirect) {
  Make(AdsMode::kNone);
  Complete("A01");
  EXPECT_EQ(TextOf("QuickAdText"), "Continue");
  const auto pressable = ui_automation::PressableNames(game());
  EXPECT_EQ(std::count(pressable.begin(), pressable.end(), "RewardedAdButton"), 0);
  EXPECT_EQ(std::count(pressable.begin(), pressable.end(), "QuickAdButton"), 1);
  TapOn("QuickAdButton");
  g().Step(2);
  EXPECT_EQ(Scene(), "Main Menu");

  Load("A01");
  g().RunFor(3.5f);
  DieAndGoHome();
  g().Step(2);
  EXPECT_EQ(Scene(), "Main Menu");
  EXPECT_FALSE(AdShowing());
}

// The ads-enabled flag of the save gates the interstitial only; the reward stays on offer.
TEST_F(LevelAdsTest, WithTheAdsFlagOffNoInterstitialLoadsButTheRewardedOneDoes) {
  Make();
  WithCompletedLevels(0);
  State().adBool = false;
  LoadAndPlay("A01");
  EXPECT_FALSE(State().adPreloaded);
  EXPECT_TRUE(Screens().voluntaryAdPreloaded);
  DieAndGoHome();
  g().Step(2);
  EXPECT_EQ(Scene(), "Main Menu");
  EXPECT_FALSE(AdShowing());
}

}  // namespace
}  // namespace rk::game::testlevel
