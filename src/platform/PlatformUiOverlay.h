// The desktop stand-ins for system UI as automation sees them: while the placeholder
// advertisement or the review dialog is up, `report.ui` lists their texts and buttons
// ("AdCloseButton"; "ReviewRateButton", "ReviewNotNowButton") and scripted presses press
// them, as a click on the drawn buttons would.
#pragma once

#include "engine/ui/UiOverlay.h"
#include "platform/PlatformServices.h"

namespace rk {

class PlatformUiOverlay : public UiOverlay {
 public:
  static constexpr const char* kAdClose = "AdCloseButton";
  static constexpr const char* kReviewRate = "ReviewRateButton";
  static constexpr const char* kReviewNotNow = "ReviewNotNowButton";

  // `services` must outlive the overlay.
  explicit PlatformUiOverlay(PlatformServices& services) : services_(services) {}
  bool Blocking() const override;
  bool Opaque() const override;
  std::vector<VisibleText> Texts() const override;
  std::vector<std::string> Buttons() const override;
  bool Press(std::string_view name) override;

 private:
  PlatformServices& services_;
};

}  // namespace rk
