/*
 * Steps the simulated ads, the review prompt and the data directory directly, without a game.
 * Loads, shows and closes only queue their outcome; the listeners hear of it from a later Update,
 * so the tests alternate calls with Run and compare the recorded event strings in order. A unit
 * goes from loading to loaded to showing, and is used up once shown. The review follows a similar
 * path: a request is answered on the next update, and a grant allows one launch.
 */
#include "platform/SimulatedAds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/DataDirectory.h"
#include "platform/Review.h"

namespace rk {
namespace {

class SimulatedAdsTest : public ::testing::Test {
 protected:
  SimulatedAdsTest() : ads_(SimulatedAdsConfig{}, &net_) {
    ads_.SetListener([this](const AdEvent& e) {
      // An event becomes "unit:kind", with the message appended only when there is one, as in
      // "a:failed to load:No fill".
      events_.push_back(e.unitId + ":" + ToString(e.kind) +
                        (e.message.empty() ? "" : ":" + e.message));
      if (onEvent_) onEvent_(e);
    });
    ads_.Initialize();
  }
  void Run(double seconds) {
    // Adding 0.1 nine times gives slightly less than 0.9, so without the tolerance Run(0.9) would
    // take a tenth step and reach the 1 s at which loads finish.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) ads_.Update(0.1);
  }
  // Declared before ads_, which keeps its address, so that it is built first and destroyed last.
  Reachability net_;
  SimulatedAds ads_;
  std::vector<std::string> events_;
  // Called after the event is recorded, so a test can react from inside the callback and still
  // find the event in events_.
  std::function<void(const AdEvent&)> onEvent_;
};

TEST_F(SimulatedAdsTest, LoadShowAndCloseArriveInOrderOnTheLoop) {
  ads_.Load(AdFormat::Interstitial, "inter");
  EXPECT_FALSE(ads_.IsLoaded("inter"));
  EXPECT_FALSE(ads_.Show("inter"));
  Run(0.9);
  EXPECT_TRUE(events_.empty());  // the load takes its delay
  Run(0.2);
  EXPECT_EQ(events_, std::vector<std::string>{"inter:loaded"});
  ASSERT_TRUE(ads_.Show("inter"));
  EXPECT_EQ(events_.size(), 1u);  // Opened is delivered by the loop, not inside Show
  EXPECT_TRUE(ads_.Showing());
  EXPECT_FALSE(ads_.IsLoaded("inter"));
  Run(0.1);
  ads_.Close();
  Run(0.1);
  EXPECT_EQ(events_, (std::vector<std::string>{"inter:loaded", "inter:opened", "inter:closed"}));
  EXPECT_FALSE(ads_.Show("inter"));  // consumed
}

TEST_F(SimulatedAdsTest, RewardOnlyAfterWatchingLongEnough) {
  ads_.Load(AdFormat::Rewarded, "r1");
  Run(1.1);
  ASSERT_TRUE(ads_.Show("r1"));
  Run(0.5);
  ads_.Close();  // closed early: no reward
  Run(0.1);
  EXPECT_EQ(events_.back(), "r1:closed");
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "r1:reward earned"), 0);

  events_.clear();
  ads_.Load(AdFormat::Rewarded, "r1");
  Run(1.1);
  ASSERT_TRUE(ads_.Show("r1"));
  Run(5.0);  // runs to its end and closes itself
  EXPECT_EQ(events_,
            (std::vector<std::string>{"r1:loaded", "r1:opened", "r1:reward earned", "r1:closed"}));
  EXPECT_FALSE(ads_.Showing());
}

TEST_F(SimulatedAdsTest, AWatchedRewardCarriesItsUnitsAmountToEveryListener) {
  ads_.Config().rewards["r20"] = 49.9;
  std::vector<double> paid;
  int late = 0;
  // Declared ahead of the listener, which captures it by reference: the token is known only after
  // AddListener returns, and events arrive later still.
  int lateToken = 0;
  // A listener that removes itself on its first event hears nothing more; the others go on.
  lateToken = ads_.AddListener([&](const AdEvent&) {
    ++late;
    ads_.RemoveListener(lateToken);
  });
  ads_.AddListener([&](const AdEvent& e) {
    if (e.kind == AdEvent::Kind::RewardEarned) paid.push_back(e.amount);
  });
  for (const char* unit : {"r20", "unknown"}) {
    ads_.Load(AdFormat::Rewarded, unit);
    Run(1.1);
    ASSERT_TRUE(ads_.Show(unit));
    Run(5.0);
  }
  EXPECT_EQ(paid, (std::vector<double>{49.9, 0.0}));  // unlisted units pay the default
  // The two rewarded runs send eight events (loaded, opened, reward earned and closed for each
  // unit), of which this listener hears just the first.
  EXPECT_EQ(late, 1);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "r20:reward earned"), 1);
}

TEST_F(SimulatedAdsTest, InjectedFailuresAndMissingNetworkFailLoads) {
  // The count is used up by the first load, so the second load of the same unit succeeds.
  ads_.Config().failNextLoads = 1;
  ads_.Load(AdFormat::Interstitial, "a");
  Run(1.1);
  ads_.Load(AdFormat::Interstitial, "a");
  Run(1.1);
  net_.Set(NetworkReachability::NotReachable);
  ads_.Load(AdFormat::Rewarded, "b");
  Run(1.1);
  EXPECT_EQ(events_, (std::vector<std::string>{"a:failed to load:No fill", "a:loaded",
                                               "b:failed to load:No network"}));
  EXPECT_FALSE(ads_.IsLoaded("b"));
}

TEST_F(SimulatedAdsTest, ListenerMayReloadFromInsideACallback) {
  int loads = 0;
  onEvent_ = [&](const AdEvent& e) {
    // Loading from inside the closed event must work, so the unit that just ended has to accept a
    // new load by the time its listeners are told.
    if (e.kind == AdEvent::Kind::Closed) ads_.Load(AdFormat::Interstitial, "i");
    if (e.kind == AdEvent::Kind::Loaded) ++loads;
  };
  ads_.Load(AdFormat::Interstitial, "i");
  ads_.Load(AdFormat::Interstitial, "i");  // duplicate while loading is ignored
  Run(1.1);
  ASSERT_TRUE(ads_.Show("i"));
  // Long enough for the advertisement to end by itself and for the closed event to start the
  // reload, which the next run completes.
  Run(4.2);
  Run(1.1);
  // One load from the two calls at the start and one from the reload; a third would mean the
  // duplicate had been queued.
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(ads_.IsLoaded("i"));
}

TEST(SimulatedAdsUninitialised, LoadFailsUntilInitialised) {
  SimulatedAds ads(SimulatedAdsConfig{.loadDelay = 0}, nullptr);
  std::vector<std::string> got;
  ads.SetListener([&](const AdEvent& e) { got.push_back(e.message); });
  ads.Load(AdFormat::Interstitial, "x");
  // Even this immediate refusal is delivered by the update, not from inside Load.
  ads.Update(0.016);
  EXPECT_EQ(got, std::vector<std::string>{"Not initialised"});
}

TEST(ReviewTest, RequestAnswersNextUpdateAndLaunchShowsDialog) {
  Reachability net;
  Review review(&net);
  std::vector<std::string> steps;
  EXPECT_FALSE(review.Launch([] {}));  // nothing requested yet
  review.Request([&](bool ok) { steps.push_back(ok ? "granted" : "refused"); });
  EXPECT_TRUE(steps.empty());
  review.Update(0.016);
  ASSERT_EQ(steps, std::vector<std::string>{"granted"});
  ASSERT_TRUE(review.Launch([&] { steps.push_back("done"); }));
  EXPECT_TRUE(review.Dialog().visible);
  // Answering runs the launch callback before it returns, so no update is needed here.
  review.Answer(true);
  EXPECT_EQ(steps.back(), "done");
  EXPECT_EQ(review.RatingsGiven(), 1);
  EXPECT_FALSE(review.Launch([] {}));  // each grant launches once

  net.Set(NetworkReachability::NotReachable);
  review.Request([&](bool ok) { steps.push_back(ok ? "granted" : "refused"); });
  review.Update(0.016);
  EXPECT_EQ(steps.back(), "refused");
}

TEST(DataDirectoryTest, OverrideIsCreatedAndEndsWithSlash) {
  const auto base = std::filesystem::temp_directory_path() / "rk-data-dir-test" / "nested";
  // Clears what an earlier run may have left, so that Resolve has to create both levels itself.
  std::filesystem::remove_all(base.parent_path());
  const std::string dir = DataDirectory::Resolve(base.string());
  EXPECT_EQ(dir, base.string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(base));
  std::filesystem::remove_all(base.parent_path());
  std::string error;
  // Linux does not let directories be made under /proc, so this fails whatever the user's rights;
  // the result is then empty and the reason goes to error.
  EXPECT_EQ(DataDirectory::Resolve("/proc/forbidden/x", &error), "");
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace rk
