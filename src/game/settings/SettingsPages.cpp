/*
 * Switches between the pages of a panel by moving them: the current page goes to the position it
 * had at the start, the others to a hidden one. Start has to record those positions before the
 * first ShowPage moves anything. Tabs, keys and opening the panel all end in ShowPage, which also
 * refreshes the page components on the same object. Saving happens on closing or through a timer
 * that other components set by name.
 */
#include "game/settings/SettingsPages.h"

#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "game/level/CanvasElements.h"
#include "game/level/ManageSettings.h"
#include "game/settings/ControlsSettingsPage.h"
#include "game/settings/DisplaySettingsPage.h"
#include "game/settings/Settings.h"
#include "game/settings/SoundSettingsPage.h"

namespace rk::game {

void SettingsPages::Start() {
  const CanvasElements ui(*this);
  pagePositions_.clear();
  for (const std::string& page : pages) pagePositions_.push_back(ui.LocalPosition(page));
  ShowPage(0);
}

void SettingsPages::Update() {
  const ManageSettings* panel = object().Get<ManageSettings>();
  if (panel == nullptr || !panel->IsOpen()) return;
  const InputState& in = game().input();
  if (in.GetKeyDown("PageDown") || in.GetKeyDown("Gamepad Rightshoulder")) NextPage();
  if (in.GetKeyDown("PageUp") || in.GetKeyDown("Gamepad Leftshoulder")) PreviousPage();
}

void SettingsPages::ShowPage(int page) {
  if (pages.empty()) return;
  currentPage = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
  // Runs on each call, even when the page stays the same.
  if (auto* controls = object().Get<ControlsSettingsPage>()) controls->CancelListening();
  const CanvasElements ui(*this);
  for (size_t i = 0; i < pages.size(); ++i) {
    const bool shown = static_cast<int>(i) == currentPage;
    // A page without a recorded position is hidden, which also keeps the index in range if this
    // runs before Start.
    ui.Show(pages[i],
            shown && i < pagePositions_.size() ? pagePositions_[i] : CanvasElements::kHidden);
    if (i < tabs.size()) ui.SetImageColor(tabs[i], shown ? tabSelectedColor : tabColor);
  }
  RefreshPages();
}

void SettingsPages::NextPage() {
  // Wraps from the last page to the first; the minimum of 1 avoids a division by zero with no
  // pages.
  ShowPage((currentPage + 1) % static_cast<int>(std::max<size_t>(1, pages.size())));
}

void SettingsPages::PreviousPage() {
  const int n = static_cast<int>(std::max<size_t>(1, pages.size()));
  // Adding n keeps the left side from going negative: with four pages, page 0 gives (0 + 4 - 1) %
  // 4 = 3.
  ShowPage((currentPage + n - 1) % n);
}

// All pages are refreshed, not just the visible one, and components the object lacks are skipped.
void SettingsPages::RefreshPages() {
  if (auto* sound = object().Get<SoundSettingsPage>()) sound->Refresh();
  if (auto* controls = object().Get<ControlsSettingsPage>()) controls->Refresh();
  if (auto* display = object().Get<DisplaySettingsPage>()) display->Refresh();
}

void SettingsPages::Opened() {
  ShowPage(0);
}

void SettingsPages::Closed() {
  if (auto* controls = object().Get<ControlsSettingsPage>()) controls->CancelListening();
  SaveSettings();
}

void SettingsPages::SaveSettings() {
  // Drops a save still waiting on the timer, since this call does its work. The name must match
  // the one SoundSettingsPage schedules.
  Cancel("SaveSettings");
  Settings::Of(game()).SaveIfChanged(game());
}

RK_REGISTER_COMPONENT(SettingsPages, [](rk::TypeBuilder<SettingsPages>& t) {
  t.Field("pages", &SettingsPages::pages);
  t.Field("tabs", &SettingsPages::tabs);
  t.Field("tabColor", &SettingsPages::tabColor);
  t.Field("tabSelectedColor", &SettingsPages::tabSelectedColor);
  t.Field("currentPage", &SettingsPages::currentPage);
  t.Operation("ShowPage", &SettingsPages::ShowPage);
  t.Operation("NextPage", &SettingsPages::NextPage);
  t.Operation("PreviousPage", &SettingsPages::PreviousPage);
  t.Operation("SaveSettings", &SettingsPages::SaveSettings);
});

}  // namespace rk::game
