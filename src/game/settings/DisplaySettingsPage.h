// The display and comfort page of the settings panel: fullscreen, vsync, reduced flashing,
// the simulated advertisements, and the gamepad sticks' dead zone (0-60 %, steps of 5) and
// sensitivity (50-200 %, steps of 10). Each takes effect at once and is written to the
// settings file shortly after.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rk::game {

class DisplaySettingsPage : public rk::Component {
 public:
  Color onColor{0, 0.8f, 0.2f, 1};
  Color offColor{1, 0.35f, 0.3f, 1};

  void ToggleFullscreen();
  void ToggleVsync();
  void ToggleReducedFlashing();
  void ToggleSimulatedAds();
  void StepDeadZone(int delta);
  void StepSensitivity(int delta);
  void Refresh();

 private:
  void Changed();
  void ShowFlag(const char* name, bool on) const;
};

}  // namespace rk::game
