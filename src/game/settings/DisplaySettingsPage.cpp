/*
 * Changes the player's display, stick, flashing and advertisement settings from the panel's
 * buttons. Each toggle or step edits the shared UserSettings values in place, passes the change on
 * to the display or platform service where one is concerned, and ends in Changed. Changed applies
 * the settings, redraws the page and schedules the save, so a new setting should end there too.
 * The services are optional: without them the value is still changed, shown and saved.
 */
#include "game/settings/DisplaySettingsPage.h"

#include <algorithm>
#include <string>

#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DisplayControl.h"
#include "engine/ui/Text.h"
#include "game/level/CanvasElements.h"
#include "game/settings/Settings.h"
#include "game/settings/SettingsPages.h"
#include "platform/PlatformServices.h"

namespace rk::game {

void DisplaySettingsPage::ToggleFullscreen() {
  UserSettings& v = Settings::Of(game()).values();
  DisplayControl* display = game().Service<DisplayControl>();
  // F11 may have changed the window since the settings were read: flip what is on screen.
  const bool now = display != nullptr ? display->Fullscreen() : v.fullscreen;
  // The stored value is set from the window's state and not flipped by itself. With a stored false
  // and a window already full screen, now is true, so the press leaves full screen and false stays
  // stored.
  v.fullscreen = !now;
  if (display != nullptr) display->SetFullscreen(v.fullscreen);
  Changed();
}

void DisplaySettingsPage::ToggleVsync() {
  UserSettings& v = Settings::Of(game()).values();
  v.vsync = !v.vsync;
  if (DisplayControl* display = game().Service<DisplayControl>()) display->SetVsync(v.vsync);
  Changed();
}

void DisplaySettingsPage::ToggleReducedFlashing() {
  UserSettings& v = Settings::Of(game()).values();
  v.reducedFlashing = !v.reducedFlashing;
  Changed();
}

void DisplaySettingsPage::ToggleSimulatedAds() {
  UserSettings& v = Settings::Of(game()).values();
  v.simulatedAds = !v.simulatedAds;
  // Takes effect at once: the game offers and shows advertisements only while it is on.
  if (auto* platform = game().Service<PlatformServices>())
    platform->SetAdsAvailable(v.simulatedAds);
  Changed();
}

void DisplaySettingsPage::StepDeadZone(int delta) {
  UserSettings& v = Settings::Of(game()).values();
  // The result is held within the limits, so a step past either end stops at the end. The step
  // size comes from the button through delta, negative to go down.
  v.stickDeadZone = std::clamp(v.stickDeadZone + delta, 0, SettingsLimits::kMaxDeadZone);
  Changed();
}

void DisplaySettingsPage::StepSensitivity(int delta) {
  UserSettings& v = Settings::Of(game()).values();
  v.stickSensitivity = std::clamp(v.stickSensitivity + delta, SettingsLimits::kMinSensitivity,
                                  SettingsLimits::kMaxSensitivity);
  Changed();
}

// The values must be edited before this call, since both Apply and Refresh work from them.
void DisplaySettingsPage::Changed() {
  Settings::Of(game()).Apply(game());
  Refresh();
  if (auto* pages = object().Get<SettingsPages>()) {
    // Replaces a save that is still waiting, so repeated presses lead to one write half a second
    // after the last.
    pages->Cancel("SaveSettings");
    pages->Schedule("SaveSettings", 0.5f);
  }
}

void DisplaySettingsPage::ShowFlag(const char* name, bool on) const {
  const CanvasElements ui(*this);
  ui.SetText(name, on ? "ON" : "OFF");
  // The colour is set apart from the text and is skipped when the element is missing or has no
  // Text.
  if (SceneObject* o = ui.Get(name)) {
    if (auto* text = o->Get<Text>()) text->color = on ? onColor : offColor;
  }
}

void DisplaySettingsPage::Refresh() {
  const UserSettings& v = Settings::Of(game()).values();
  const DisplayControl* display = game().Service<DisplayControl>();
  // Shows the window's real state when there is a display service, because the stored value can
  // lag behind it; the other flags come from the settings alone.
  ShowFlag("FullscreenValue", display != nullptr ? display->Fullscreen() : v.fullscreen);
  ShowFlag("VsyncValue", v.vsync);
  ShowFlag("ReducedFlashingValue", v.reducedFlashing);
  ShowFlag("SimulatedAdsValue", v.simulatedAds);
  const CanvasElements ui(*this);
  ui.SetText("DeadZoneValue", std::to_string(v.stickDeadZone) + " %");
  ui.SetText("SensitivityValue", std::to_string(v.stickSensitivity) + " %");
}

RK_REGISTER_COMPONENT(DisplaySettingsPage, [](rk::TypeBuilder<DisplaySettingsPage>& t) {
  using P = DisplaySettingsPage;
  t.Field("onColor", &P::onColor);
  t.Field("offColor", &P::offColor);
  t.Operation("ToggleFullscreen", &P::ToggleFullscreen);
  t.Operation("ToggleVsync", &P::ToggleVsync);
  t.Operation("ToggleReducedFlashing", &P::ToggleReducedFlashing);
  t.Operation("ToggleSimulatedAds", &P::ToggleSimulatedAds);
  t.Operation("StepDeadZone", &P::StepDeadZone);
  t.Operation("StepSensitivity", &P::StepSensitivity);
  t.Operation("Refresh", &P::Refresh);
});

}  // namespace rk::game
