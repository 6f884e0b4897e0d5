/*
 * Reports the ad and the review dialog by name and accepts presses by name, reading the services
 * afresh on each call. Texts, Buttons and Press all test for the ad first, so while it shows the
 * dialog is neither listed nor pressable. Names returned by Buttons must stay the ones Press
 * accepts.
 */
#include "platform/PlatformUiOverlay.h"

#include "platform/PlatformOverlay.h"

namespace rk {

bool PlatformUiOverlay::Blocking() const {
  return PlatformOverlay::Blocking(&services_.simulatedAds(), &services_.review());
}

bool PlatformUiOverlay::Opaque() const {
  return services_.simulatedAds().Showing();
}

std::vector<VisibleText> PlatformUiOverlay::Texts() const {
  std::vector<VisibleText> out;
  SimulatedAds& ads = services_.simulatedAds();
  if (ads.Showing()) {
    const auto lines = PlatformOverlay::AdLines(ads.Overlay(), ads.Config().rewardSeconds);
    const char* names[] = {"AdTitle", "AdKind", "AdTime"};
    // Pairs names with AdLines by position, so a reordering there must be repeated in `names`.
    for (size_t i = 0; i < lines.size() && i < 3; ++i) out.push_back({names[i], lines[i]});
    out.push_back({kAdClose, "\xC3\x97"});
    return out;
  }
  const ReviewDialogState& d = services_.review().Dialog();
  if (d.visible) {
    out.push_back({"ReviewTitle", d.title});
    out.push_back({"ReviewBody", d.body});
    out.push_back({kReviewNotNow, "Not now"});
    out.push_back({kReviewRate, "Rate"});
  }
  return out;
}

std::vector<std::string> PlatformUiOverlay::Buttons() const {
  if (services_.simulatedAds().Showing()) return {kAdClose};
  if (services_.review().Dialog().visible) return {kReviewNotNow, kReviewRate};
  return {};
}

bool PlatformUiOverlay::Press(std::string_view name) {
  if (services_.simulatedAds().Showing()) {
    if (name != kAdClose) return false;
    services_.simulatedAds().Close();
    return true;
  }
  // A name that belongs to no visible button falls through to false and changes nothing.
  if (services_.review().Dialog().visible && (name == kReviewRate || name == kReviewNotNow)) {
    services_.review().Answer(name == kReviewRate);
    return true;
  }
  return false;
}

}  // namespace rk
