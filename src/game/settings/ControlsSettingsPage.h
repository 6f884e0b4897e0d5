// The controls page of the settings panel: one row per action with two keyboard and two
// gamepad slots. Pressing a slot waits for the next key (or gamepad button or trigger) and
// binds it; Backspace or Delete clears the slot, Escape cancels. Inputs bound to more than one
// action are shown in red and named in the status line; "Reset controls" restores the
// defaults. Slot buttons are named <Action>Key0, <Action>Key1, <Action>Pad0, <Action>Pad1.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rk::game {

class ControlsSettingsPage : public rk::Component {
 public:
  Color slotColor{0.12f, 0.23f, 0.43f, 0.9f};
  Color conflictColor{0.7f, 0.1f, 0.1f, 1};
  Color listeningColor{0.85f, 0.65f, 0.1f, 1};

  void Update() override;

  // `slot` is "<Action>/Key0" ... "<Action>/Pad1".
  void Listen(const std::string& slot);
  void ResetBindings();
  void Refresh();
  bool Listening() const { return action_ >= 0; }
  // Escape belongs to the page while it waits for a key and in the frame that ended the wait.
  bool TakesEscape() const;
  // Stops waiting at once (the panel closed or the page changed).
  void CancelListening();

 private:
  void StopListening();
  void RestoreCancelButton();
  void Bind(const std::string& input);
  void ScheduleSave();

  int action_ = -1;
  bool gamepad_ = false;
  int slot_ = 0;
  int64_t boundFrame_ = -1;
  std::string heldCancel_;  // the focus group's cancel button while a slot listens
};

}  // namespace rk::game
