// The main menu's reward button and rating prompt with the simulated provider and review
// dialog: shown from 4 completed levels with its tier, a reward paid once per showing, and the
// review dialog at its three points of progress, once each.
#include "AdsFixture.h"
#include "game/ads/RewardTiers.h"
#include "game/settings/DisplaySettingsPage.h"
#include "game/settings/Settings.h"

namespace rk::game::testlevel {
namespace {

class MainMenuAdsTest : public AdsFixture {
 protected:
  // Enters the main menu with `n` completed levels (the state made by an earlier visit).
  void EnterMenuWith(int n, float seconds = 0.6f) {
    WithCompletedLevels(n);
    Load("Main Menu");
    g().RunFor(seconds);
  }
  SceneObject& Button() { return *g().scene().Find("WatchAdButton"); }
  bool ButtonShown() {
    const auto names = ui_automation::PressableNames(game());
    return std::count(names.begin(), names.end(), "WatchAdButton") == 1;
  }
  std::string Label() { return g().scene().Find("WatchAdText")->Get<Text>()->text; }
};

TEST_F(MainMenuAdsTest, TheRewardButtonAppearsFromFourCompletedLevelsWithItsTier) {
  struct Case {
    int completed;
    bool shown;
    const char* label;
  };
  for (const Case c :
       {Case{3, false, ""}, Case{4, true, "Watch ad for +20   ?"},
        Case{9, true, "Watch ad for +20   ?"}, Case{10, true, "Watch ad for +30   ?"},
        Case{85, true, "Watch ad for +100   ?"}, Case{94, true, "Watch ad for +120   ?"}}) {
    SCOPED_TRACE(c.completed);
    Make();
    EnterMenuWith(c.completed);
    EXPECT_TRUE(g().LogContains("levels completed: " + std::to_string(c.completed)));
    EXPECT_EQ(ButtonShown(), c.shown);
    if (c.shown) {
      EXPECT_EQ(Label(), c.label);
    }
  }
}

TEST_F(MainMenuAdsTest, ARewardIsPaidOncePerShowingAndTheNextAdvertisementLoads) {
  Make();
  EnterMenuWith(9, 0.1f);
  ASSERT_TRUE(ButtonShown());
  const int before = State().creditCurrent;
  // Pressed before the advertisement has loaded (0.5 s): nothing.
  ASSERT_FALSE(platform_->ads().IsLoaded(AdAccount::Of(game()).MainMenuUnit(9)));
  ui_automation::PressByName(game(), "WatchAdButton");
  g().Step(1);
  EXPECT_FALSE(AdShowing());
  g().RunFor(0.5f);
  ui_automation::PressByName(game(), "WatchAdButton");
  g().Step(1);
  ASSERT_TRUE(AdShowing());
  EXPECT_FALSE(ui_automation::PressByName(game(), "WatchAdButton"));  // under the overlay
  g().RunFor(3.2f);  // watched to its end: rewarded and closed
  EXPECT_FALSE(AdShowing());
  EXPECT_EQ(State().creditCurrent, before + 20);
  EXPECT_EQ(FileState().creditCurrent, before + 20);
  g().RunFor(0.6f);  // the next one has loaded: a second showing pays again, once
  ui_automation::PressByName(game(), "WatchAdButton");
  g().Step(1);
  ASSERT_TRUE(AdShowing());
  g().RunFor(1.2f);
  EXPECT_TRUE(PressOverlay(PlatformUiOverlay::kAdClose));
  g().RunFor(1.0f);
  EXPECT_EQ(State().creditCurrent, before + 40);
}

TEST_F(MainMenuAdsTest, WithoutAdvertisementsTheRewardButtonStaysHidden) {
  Make(AdsMode::kNone);
  EnterMenuWith(20);
  EXPECT_FALSE(ButtonShown());
}

// The settings switch turns the provider off at once: a press then hides the button.
TEST_F(MainMenuAdsTest, SwitchingSimulatedAdsOffInTheSettingsTakesEffectAtOnce) {
  Make();
  EnterMenuWith(20);
  ASSERT_TRUE(ButtonShown());
  DisplaySettingsPage* page = nullptr;
  g().scene().ForEachObject([&](SceneObject& o) {
    if (page == nullptr) page = o.Get<DisplaySettingsPage>();
  });
  ASSERT_NE(page, nullptr);
  page->ToggleSimulatedAds();
  EXPECT_FALSE(Settings::Of(game()).values().simulatedAds);
  EXPECT_FALSE(platform_->adsAvailable());
  ui_automation::PressByName(game(), "WatchAdButton");
  g().Step(2);
  EXPECT_FALSE(AdShowing());
  EXPECT_FALSE(ButtonShown());
}

// The review flow is requested on every visit at 16, 53 or 82 completed levels; the desktop
// dialog then appears once per point, remembered in the settings file.
TEST_F(MainMenuAdsTest, TheReviewDialogAppearsOnceAtEachPointOfProgress) {
  Make();
  auto visit = [&](int completed) {
    EnterMenuWith(completed);
    g().Step(2);
    return platform_->review().Dialog().visible;
  };
  EXPECT_FALSE(visit(15));
  EXPECT_FALSE(g().LogContainsSubstring("Review: requesting"));
  EXPECT_TRUE(visit(16));
  EXPECT_EQ(
      ui_automation::PressableNames(game()),
      (std::vector<std::string>{PlatformUiOverlay::kReviewNotNow, PlatformUiOverlay::kReviewRate}));
  EXPECT_TRUE(PressOverlay(PlatformUiOverlay::kReviewNotNow));
  EXPECT_FALSE(visit(16));  // requested again, not shown again
  EXPECT_EQ(CountLog("Review: requesting the review flow at 16 completed levels"), 2);
  EXPECT_TRUE(g().LogContains("Review: already shown at 16 completed levels"));
  EXPECT_FALSE(visit(17));
  EXPECT_TRUE(visit(53));
  EXPECT_TRUE(PressOverlay(PlatformUiOverlay::kReviewRate));
  EXPECT_TRUE(visit(82));
  EXPECT_TRUE(PressOverlay(PlatformUiOverlay::kReviewRate));
  EXPECT_EQ(platform_->review().RatingsGiven(), 2);
  EXPECT_EQ(Settings::Of(game()).values().reviewPromptsShown, (std::vector<int>{16, 53, 82}));
  // Kept in the settings file: a later run does not ask again at 53.
  Make(AdsMode::kOn, true);
  EXPECT_FALSE(visit(53));
  EXPECT_TRUE(g().LogContains("Review: already shown at 53 completed levels"));
}

TEST_F(MainMenuAdsTest, OfflineTheReviewRequestFailsAndNothingIsShown) {
  Make(AdsMode::kOffline);
  EnterMenuWith(16);
  g().Step(2);
  EXPECT_FALSE(platform_->review().Dialog().visible);
  EXPECT_TRUE(Settings::Of(game()).values().reviewPromptsShown.empty());
}

// The first visit of a run makes the device's services ready.
TEST_F(MainMenuAdsTest, StartUpInitialisesTheAdvertisingProviderAndVibration) {
  Make();
  EXPECT_FALSE(platform_->ads().Initialized());
  Load("Main Menu");
  g().Step(2);
  EXPECT_TRUE(platform_->ads().Initialized());
  EXPECT_TRUE(platform_->vibration().IsInitialized());
}

TEST(RewardTiersTest, TiersFollowTheCompletedLevels) {
  struct Case {
    int completed, tier, credits;
    const char* level;
    const char* menu;
  };
  for (const Case c :
       {Case{-1, 1, 20, "20    )", "20   ?"}, Case{0, 1, 20, "20    )", "20   ?"},
        Case{9, 1, 20, "20    )", "20   ?"}, Case{10, 2, 30, "30    )", "30   ?"},
        Case{79, 8, 90, "90    )", "90   ?"}, Case{80, 9, 100, "100   )", "100   ?"},
        Case{89, 9, 100, "100   )", "100   ?"}, Case{90, 10, 120, "120   )", "120   ?"},
        Case{94, 10, 120, "120   )", "120   ?"}, Case{95, 11, 150, "150   )", "150   ?"},
        Case{100, 11, 150, "150   )", "150   ?"}}) {
    SCOPED_TRACE(c.completed);
    const int tier = RewardTiers::TierFor(c.completed);
    EXPECT_EQ(tier, c.tier);
    EXPECT_EQ(RewardTiers::Credits(tier), c.credits);
    EXPECT_EQ(RewardTiers::LevelLabel(tier), c.level);
    EXPECT_EQ(RewardTiers::MenuLabelSuffix(tier), c.menu);
    // The completion dialog's label agrees with the tiers.
    if (c.completed >= 0) {
      EXPECT_EQ(ManageCanvasObjects::RewardedAdLabel(c.completed),
                std::string("Watch ad ( get ") + c.level);
    }
  }
  for (const auto& [amount, credits] : std::vector<std::pair<double, int>>{
           {49.9, 49}, {20.0, 20}, {0.4, 0}, {-5.0, 0}, {1e12, 2147483647}}) {
    EXPECT_EQ(RewardTiers::GrantedCredits(amount), credits) << amount;
  }
  EXPECT_EQ(RewardTiers::GrantedCredits(std::nan("")), 0);
}

TEST(AdAccountTest, TheShippedAccountHasAUnitPerTierPayingItsCredits) {
  const AdAccount a = AdAccount::LoadFile(std::string(ROCKET_DATA_DIR) + "/ads.json");
  for (int t = 1; t <= RewardTiers::kCount; ++t) {
    const auto i = static_cast<size_t>(t - 1);
    EXPECT_EQ(a.levelFinished[i].reward, RewardTiers::Credits(t));
    EXPECT_EQ(a.mainMenu[i].reward, RewardTiers::Credits(t));
    EXPECT_NE(a.levelFinished[i].unit, a.mainMenu[i].unit);
  }
  const std::string bad = ::testing::TempDir() + "rk-bad-ads.json";
  {
    std::ofstream out(bad);
    out << R"({"interstitial": "i", "levelFinishedRewarded": [], "mainMenuRewarded": []})";
  }
  try {
    AdAccount::LoadFile(bad);
    ADD_FAILURE() << "a short unit list must be refused";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/levelFinishedRewarded: expected a list of 11 units"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace rk::game::testlevel
