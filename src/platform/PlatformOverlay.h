#pragma once
// Draws the desktop stand-ins for system UI over the finished frame: the full-screen
// "Advertisement" of the simulated provider and the review dialog, and maps clicks on
// their buttons back to the services.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ScreenDraw.h"
#include "platform/Review.h"
#include "platform/SimulatedAds.h"

namespace rk {

class PlatformOverlay {
 public:
  // The lines of the placeholder advertisement screen, top to bottom: its title, what kind of
  // placeholder it is, and the time left (with the reward's state for a rewarded ad).
  static std::vector<std::string> AdLines(const AdOverlayState& ad, double rewardSeconds);

  static PixelRect AdCloseButton(float screenW, float screenH);
  static PixelRect ReviewButton(float screenW, float screenH, bool rate);

  static void DrawAd(Renderer& r, const AdOverlayState& ad, double rewardSeconds = 0);
  static void DrawReview(Renderer& r, const ReviewDialogState& dialog);
  // A click (press released) at a screen pixel; returns true when an overlay took it.
  static bool Click(float x, float y, float screenW, float screenH, SimulatedAds* ads,
                    Review* review);
  static bool Blocking(const SimulatedAds* ads, const Review* review);
};

}  // namespace rk
