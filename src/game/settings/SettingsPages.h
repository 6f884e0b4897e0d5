// The pages of the settings panel: tab buttons (or PageUp / PageDown, the gamepad's
// shoulder buttons) show one page and hide the others at (-9999, -9999). Opening the panel
// shows the first page; closing it writes the settings file if anything changed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rk::game {

class SettingsPages : public rk::Component {
 public:
  std::vector<std::string> pages{"PageGeneral", "PageSound", "PageControls", "PageDisplay"};
  std::vector<std::string> tabs{"TabGeneral", "TabSound", "TabControls", "TabDisplay"};
  Color tabColor{0.12f, 0.22f, 0.42f, 0.6f};
  Color tabSelectedColor{0.25f, 0.5f, 0.85f, 1};
  int currentPage = 0;

  void Start() override;
  void Update() override;

  void ShowPage(int page);
  void NextPage();
  void PreviousPage();
  // The panel opened or closed (called by ManageSettings).
  void Opened();
  void Closed();
  // Writes the settings file when something changed (timers call it after a change).
  void SaveSettings();

 private:
  void RefreshPages();
  std::vector<Vec3> pagePositions_;
};

}  // namespace rk::game
