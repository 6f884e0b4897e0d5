#include "platform/PlatformOverlay.h"

#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"
#include "platform/PlatformServices.h"

namespace rk {
namespace {

TEST(PlatformOverlayTest, CloseButtonEndsTheAdAndOverlaysSwallowClicks) {
  std::vector<std::string> log;
  PlatformOptions options;
  options.dataDir = ::testing::TempDir() + "rk-platform";
  // With no delay, the one 0.016 s update below is enough to finish the load, which Show needs.
  options.ads.loadDelay = 0;
  PlatformServices p(options, [&](const std::string& line) { log.push_back(line); });
  p.ads().Initialize();
  p.ads().Load(AdFormat::Interstitial, "i");
  p.Update(0.016);
  ASSERT_TRUE(p.ads().Show("i"));

  NullRenderer r(1280, 640);
  r.BeginFrame(0, 0, 0);
  PlatformOverlay::DrawAd(r, p.simulatedAds().Overlay());
  ASSERT_FALSE(r.Texts().empty());
  EXPECT_EQ(r.Texts().front().text, "Advertisement");

  EXPECT_TRUE(PlatformOverlay::Click(100, 300, 1280, 640, &p.simulatedAds(), &p.review()));
  EXPECT_TRUE(p.ads().Showing());  // a click elsewhere is taken but does not close
  const PixelRect close = PlatformOverlay::AdCloseButton(1280, 640);
  EXPECT_TRUE(
      PlatformOverlay::Click(close.x + 2, close.y + 2, 1280, 640, &p.simulatedAds(), &p.review()));
  EXPECT_FALSE(p.ads().Showing());
  EXPECT_FALSE(PlatformOverlay::Click(100, 300, 1280, 640, &p.simulatedAds(), &p.review()));
  // The click ends the showing at once, but the closed event, and so its log line, waits for this
  // update.
  p.Update(0.016);
  EXPECT_EQ(log.back(), "Ads: i closed");
}

TEST(PlatformOverlayTest, ReviewButtonsAnswerTheDialog) {
  PlatformOptions options;
  options.dataDir = ::testing::TempDir() + "rk-platform";
  PlatformServices p(options, {});
  bool granted = false, done = false;
  p.review().Request([&](bool ok) { granted = ok; });
  p.Update(0.016);
  ASSERT_TRUE(granted);
  ASSERT_TRUE(p.review().Launch([&] { done = true; }));
  const PixelRect rate = PlatformOverlay::ReviewButton(1280, 640, true);
  PlatformOverlay::Click(rate.x + 1, rate.y + 1, 1280, 640, &p.simulatedAds(), &p.review());
  EXPECT_TRUE(done);
  EXPECT_EQ(p.review().RatingsGiven(), 1);
}

TEST(PlatformOverlayTest, VibrationWithoutHardwareLogsTheDuration) {
  std::vector<std::string> log;
  Vibration v(false, [&](const std::string& line) { log.push_back(line); });
  v.Initialize();
  v.Vibrate(40);
  // A negative duration is clamped to 0, yet it is still logged and counted.
  v.Vibrate(-5);
  EXPECT_EQ(log, (std::vector<std::string>{"Vibrate 40 ms", "Vibrate 0 ms"}));
  EXPECT_EQ(v.Count(), 2);
}

}  // namespace
}  // namespace rk
