/*
 * Draws the placeholder advertisement and the review dialog, and turns clicks on them into calls
 * on the services behind them. Drawing and hit testing take their button rectangles from the same
 * helpers, so the two stay aligned when the layout changes. Nothing is kept here between frames:
 * visibility, elapsed time and dialog texts are read from the state passed in.
 */
#include "platform/PlatformOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rk {

// At a height of 1000 the side is 90, leaving 27 pixels to the top and right edges. Below about
// 356 pixels of height the minimum of 32 takes over.
PixelRect PlatformOverlay::AdCloseButton(float w, float h) {
  const float s = std::max(32.0f, 0.09f * h);
  return {w - s * 1.3f, s * 0.3f, s, s};
}

// Centres lie 0.6 button widths either side of the middle, which leaves a gap of 0.2 widths: at
// height 1000, buttons 256 wide and about 51 apart.
PixelRect PlatformOverlay::ReviewButton(float w, float h, bool rate) {
  const float bw = 0.16f * h * 1.6f, bh = 0.09f * h;
  const float cx = w / 2 + (rate ? 0.6f : -0.6f) * bw;
  return {cx - bw / 2, h / 2 + 0.08f * h, bw, bh};
}

std::vector<std::string> PlatformOverlay::AdLines(const AdOverlayState& ad, double rewardSeconds) {
  // Rounds up, so 3.5 s reads as 4. The 1e-9 stops a rounding error just above 3 from reading as
  // 4, and an overrun reads as 0.
  auto secondsLeft = [](double s) { return std::max(0, static_cast<int>(std::ceil(s - 1e-9))); };
  std::vector<std::string> lines{"Advertisement"};
  lines.push_back(ad.format == AdFormat::Rewarded ? "Placeholder rewarded video (simulated)"
                                                  : "Placeholder interstitial (simulated)");
  std::string time = "Closes in " + std::to_string(secondsLeft(ad.duration - ad.elapsed)) + " s";
  if (ad.format == AdFormat::Rewarded) {
    time +=
        ad.elapsed >= rewardSeconds
            ? "  -  reward earned"
            : "  -  reward in " + std::to_string(secondsLeft(rewardSeconds - ad.elapsed)) + " s";
  }
  lines.push_back(time);
  return lines;
}

void PlatformOverlay::DrawAd(Renderer& r, const AdOverlayState& ad, double rewardSeconds) {
  if (!ad.visible) return;
  const auto w = static_cast<float>(r.Width()), h = static_cast<float>(r.Height());
  // Indexes 0 to 2 are read below, so AdLines must return at least three lines.
  const std::vector<std::string> lines = AdLines(ad, rewardSeconds);
  ScreenDraw::FillRect(r, {0, 0, w, h}, 10, 12, 28, 245);
  ScreenDraw::FrameRect(r, {0.05f * w, 0.08f * h, 0.9f * w, 0.84f * h}, 4, 200, 220, 255, 160);
  ScreenDraw::Text(r, lines[0], w / 2, 0.40f * h, 0.11f * h, true, 0xFFFFFFFF);
  ScreenDraw::Text(r, lines[1], w / 2, 0.52f * h, 0.05f * h, false, 0xB0C8FFFF);
  ScreenDraw::Text(r, lines[2], w / 2, 0.62f * h, 0.04f * h, false, 0x8090A0FF);
  // Progress bar along the bottom of the frame.
  const float frac =
      ad.duration > 0 ? std::clamp(static_cast<float>(ad.elapsed / ad.duration), 0.0f, 1.0f) : 1.0f;
  // The bar ends at 0.92 h, the frame's lower edge (0.08 + 0.84).
  ScreenDraw::FillRect(r, {0.05f * w, 0.92f * h - 6, 0.9f * w * frac, 6}, 120, 200, 255, 255);
  const PixelRect close = AdCloseButton(w, h);
  ScreenDraw::FillRect(r, close, 40, 44, 60, 255);
  ScreenDraw::FrameRect(r, close, 3, 220, 230, 255, 255);
  ScreenDraw::Text(r, "\xC3\x97", close.x + close.w / 2, close.y + close.h / 2, close.h * 0.8f,
                   true, 0xFFFFFFFF);
}

void PlatformOverlay::DrawReview(Renderer& r, const ReviewDialogState& d) {
  if (!d.visible) return;
  const auto w = static_cast<float>(r.Width()), h = static_cast<float>(r.Height());
  ScreenDraw::FillRect(r, {0, 0, w, h}, 0, 0, 0, 140);
  const PixelRect panel{w / 2 - 0.55f * h, 0.25f * h, 1.1f * h, 0.5f * h};
  ScreenDraw::FillRect(r, panel, 20, 24, 40, 240);
  ScreenDraw::FrameRect(r, panel, 4, 200, 220, 255, 200);
  ScreenDraw::Text(r, d.title, w / 2, 0.33f * h, 0.06f * h, true, 0xFFFFFFFF);
  ScreenDraw::Text(r, d.body, w / 2, 0.43f * h, 0.04f * h, false, 0xC8D2E6FF);
  for (bool rate : {false, true}) {
    const PixelRect b = ReviewButton(w, h, rate);
    ScreenDraw::FillRect(r, b, rate ? 40 : 50, rate ? 120 : 54, rate ? 200 : 70, 255);
    ScreenDraw::Text(r, rate ? "Rate" : "Not now", b.x + b.w / 2, b.y + b.h / 2, 0.045f * h, true,
                     0xFFFFFFFF);
  }
}

bool PlatformOverlay::Click(float x, float y, float w, float h, SimulatedAds* ads, Review* review) {
  // The ad is asked before the dialog, and a click that misses its button still counts as taken.
  if (ads && ads->Showing()) {
    if (AdCloseButton(w, h).Contains(x, y)) ads->Close();
    return true;
  }
  if (review && review->Dialog().visible) {
    // The two rectangles do not overlap, so one click gives at most one answer.
    if (ReviewButton(w, h, true).Contains(x, y)) review->Answer(true);
    if (ReviewButton(w, h, false).Contains(x, y)) review->Answer(false);
    return true;
  }
  return false;
}

bool PlatformOverlay::Blocking(const SimulatedAds* ads, const Review* review) {
  return (ads && ads->Showing()) || (review && review->Dialog().visible);
}

}  // namespace rk
