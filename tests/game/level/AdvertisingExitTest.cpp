// Leaving a level through an advertisement, with stand-ins for the advertising components
// that register their type names and operations: the held-back main menu, single retry
// chains and the enable-internet dialog retrying the kind of advertisement asked for.
#include "LevelFixture.h"
#include "engine/core/TypeRegistry.h"
#include "platform/PlatformServices.h"

namespace rk::game::testlevel {
namespace {

struct AdCalls {
  int request = 0, show = 0, preload = 0, showRewarded = 0;
};
AdCalls calls;

// Showing an advertisement ends at once with its close event, which lets the main menu in.
void CloseAd(Component& c) {
  SceneObject* canvas = c.Find("LevelCanvas");
  if (auto* m = canvas ? canvas->Get<ManageCanvasObjects>() : nullptr) m->ActivateMainMenu();
}

class InterstitialDouble : public Component {
 public:
  void RequestInterstitial() { ++calls.request; }
  void ShowAd() {
    ++calls.show;
    CloseAd(*this);
  }
};

class RewardedDouble : public Component {
 public:
  void PreloadVoluntaryAd() { ++calls.preload; }
  void ShowLoadedVoluntaryAd() {
    ++calls.showRewarded;
    CloseAd(*this);
  }
};

bool RegisterDoubles() {
  static const bool available = !TypeRegistry::Global().FindByName("FullscreenAd") &&
                                !TypeRegistry::Global().FindByName("LevelFinishedRewardedAd");
  if (!available) return false;
  static const ComponentRegistrar<InterstitialDouble> a(
      "FullscreenAd", [](TypeBuilder<InterstitialDouble>& t) {
        t.Operation("RequestInterstitial", &InterstitialDouble::RequestInterstitial);
        t.Operation("ShowAd", &InterstitialDouble::ShowAd);
      });
  static const ComponentRegistrar<RewardedDouble> b(
      "LevelFinishedRewardedAd", [](TypeBuilder<RewardedDouble>& t) {
        t.Operation("PreloadVoluntaryAd", &RewardedDouble::PreloadVoluntaryAd);
        t.Operation("ShowLoadedVoluntaryAd", &RewardedDouble::ShowLoadedVoluntaryAd);
      });
  return true;
}

class AdvertisingExitTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    if (!RegisterDoubles()) GTEST_SKIP() << "the real advertising components are built in";
    calls = {};
  }
  void AddPartners() {
    g().scene().CreateObject("LevelFinishedAd").AddComponent<InterstitialDouble>();
    g().scene().CreateObject("LevelFinishedRewardedAd").AddComponent<RewardedDouble>();
  }
  void GoOffline() {
    PlatformOptions po;
    po.dataDir = dir_.string();
    auto& p = game().AddService(std::make_unique<PlatformServices>(po, [](const std::string&) {}));
    p.reachability().Set(NetworkReachability::NotReachable);
  }
};

TEST_F(AdvertisingExitTest, HomeFromTheDeathDialogWaitsForTheInterstitialThenReachesTheMenu) {
  Load("A01");
  AddPartners();
  g().RunFor(3.5f);
  EXPECT_EQ(calls.request, 1);  // one unit left from the start: loaded early, once
  EXPECT_EQ(calls.preload, 1);
  g().scene().Destroy(*g().scene().FindWithTag("Player"));
  g().RunFor(1.1f);
  ASSERT_FALSE(Hidden("YouDiedDialog"));
  TapOn("HomeButton");
  EXPECT_TRUE(g().LogContains("ad was not preloaded, try loading now and showing ad in 1 second"));
  EXPECT_EQ(calls.request, 2);
  ASSERT_TRUE(Screens().loadMainMenuOperation);  // held back for the close event
  EXPECT_FALSE(Screens().loadMainMenuOperation->activationAllowed());
  TapOn("HomeButton");  // pressed again while waiting: no second request or chain
  EXPECT_EQ(calls.request, 2);
  g().RunFor(4.0f);  // the first try after 2 s finds nothing loaded and waits 3 s more
  EXPECT_EQ(calls.show, 0);
  EXPECT_EQ(game().scenes().activeSceneName(), "A01");
  State().adPreloaded = true;
  g().RunFor(1.5f);
  EXPECT_EQ(calls.show, 1);
  g().Step(2);
  EXPECT_EQ(game().scenes().activeSceneName(), "Main Menu");
}

TEST_F(AdvertisingExitTest, OfflineRewardedChoiceRetriesTheRewardedAdvertisement) {
  GoOffline();
  LoadAndPlay("A01");
  AddPartners();
  KillTargets();
  g().RunFor(10.0f);
  ASSERT_FALSE(Hidden("LevelCompletedDialog"));
  const int requests = calls.request;
  TapOn("RewardedAdButton");
  EXPECT_FALSE(Hidden("EnableInternetDialog"));
  EXPECT_TRUE(Hidden("LevelCompletedDialog"));
  const int preloads = calls.preload;
  TapOn("EnableInternetButton");
  TapOn("EnableInternetButton");  // a second press while the retry waits changes nothing
  EXPECT_EQ(calls.preload, preloads + 1);
  EXPECT_EQ(calls.request, requests);  // no interstitial for a rewarded choice
  EXPECT_TRUE(Screens().IsScheduled("ShowRewardedAdDelayed"));
  EXPECT_FALSE(Screens().IsScheduled("ShowAdDelayed"));
  Screens().voluntaryAdPreloaded = true;
  g().RunFor(1.5f);
  EXPECT_EQ(calls.showRewarded, 1);
  g().Step(2);
  EXPECT_EQ(game().scenes().activeSceneName(), "Main Menu");
}

TEST_F(AdvertisingExitTest, OnceTheWayHomeWaitsForTheInternetRestartChangesNothing) {
  GoOffline();
  LoadAndPlay("A01");
  AddPartners();
  g().RunFor(2.0f);
  const int index = LevelIndex("A01");
  const int attempts = State().failedAttempts[index];
  g().scene().Destroy(*g().scene().FindWithTag("Player"));
  g().RunFor(1.1f);
  TapOn("HomeButton");  // offline, nothing loaded: the enable-internet dialog
  EXPECT_TRUE(g().LogContains("Ad is not preloaded AND there is no internet -> turn it on!"));
  ASSERT_FALSE(Hidden("EnableInternetDialog"));
  EXPECT_EQ(State().failedAttempts[index], attempts + 1);
  TapOn("RepeatButton");
  EXPECT_EQ(State().failedAttempts[index], attempts + 1);
  EXPECT_EQ(game().scenes().QueuedLoads(), 1u);  // only the held-back main menu
  EXPECT_EQ(Events().Count("restart"), 0);
}

TEST_F(AdvertisingExitTest, WithAdsOffTheHomeButtonLoadsTheMenuDirectly) {
  Load("Main Menu");  // the state is loaded there and survives into the level
  g().Step(2);
  State().adBool = false;
  Load("A01");
  AddPartners();
  g().RunFor(3.5f);
  EXPECT_EQ(calls.request, 0);  // no interstitial is loaded while ads are off
  EXPECT_EQ(calls.preload, 1);  // the rewarded one is
  Screens().PauseGame();
  TapOn("HomeButton");
  g().Step(2);
  EXPECT_EQ(game().scenes().activeSceneName(), "Main Menu");
  EXPECT_EQ(calls.show, 0);
}

}  // namespace
}  // namespace rk::game::testlevel
