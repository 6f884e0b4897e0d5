/*
 * Runs the wait for a new binding and draws the state of the binding slots. Listen records the
 * action, device and slot and takes the cancel button away from the focus group; Update then looks
 * at the inputs that went down each frame until one cancels, clears or binds. Bind passes the
 * result to ControlBindings, ends the wait and schedules a save. The frame in which a wait ended
 * is remembered, so that the same key press neither starts a new wait nor closes the panel.
 * Refresh redraws everything from ControlBindings and the listening state, so it follows each
 * change of either.
 */
#include "game/settings/ControlsSettingsPage.h"

#include <vector>

#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Text.h"
#include "game/level/CanvasElements.h"
#include "game/settings/ControlBindings.h"
#include "game/settings/SettingsPages.h"

namespace rk::game {
namespace {

// Listen accepts these same four suffixes, and Refresh appends them to the action name to find a
// button, so all three must change together.
const char* SlotName(bool gamepad, int slot) {
  static const char* kNames[2][2] = {{"Key0", "Key1"}, {"Pad0", "Pad1"}};
  return kNames[gamepad ? 1 : 0][slot];
}

// Keys that confirm a choice in menus; binding them would press the slot again at once.
bool Confirms(const std::string& key) {
  return key == "return" || key == "keypad enter" || key == "enter";
}

}  // namespace

void ControlsSettingsPage::Listen(const std::string& slot) {
  // The press that bound a slot can reach the slot's button in the same frame (Enter or
  // gamepad A through the focus navigation); it must not start listening again.
  if (game().time().frameCount() == boundFrame_) return;
  // "SteerLeft/Pad1" splits into the action SteerLeft and the slot Pad1, which gives gamepad_ true
  // and slot_ 1. An unknown action or a malformed slot is ignored and leaves a running wait as it
  // was.
  const size_t slash = slot.find('/');
  if (slash == std::string::npos) return;
  const int action = ControlBindings::Of(game()).ActionIndex(slot.substr(0, slash));
  const std::string which = slot.substr(slash + 1);
  if (action < 0 || which.size() != 4 || (which[3] != '0' && which[3] != '1')) return;
  if (which.rfind("Key", 0) != 0 && which.rfind("Pad", 0) != 0) return;
  action_ = action;
  gamepad_ = which[0] == 'P';
  slot_ = which[3] - '0';
  // Escape cancels the wait instead of closing the panel.
  if (auto* group = object().Get<FocusGroup>(); group != nullptr && heldCancel_.empty()) {
    // Saved only while heldCancel_ is empty: choosing another slot during a wait would otherwise
    // store the already cleared button over the real one.
    heldCancel_ = group->cancelButton;
    group->cancelButton.clear();
  }
  Refresh();
}

// The focus group gets its cancel button back a frame after the wait ended: the key that
// ended it must not also close the panel.
void ControlsSettingsPage::StopListening() {
  action_ = -1;
  Refresh();
}

// Does nothing to the group when no button is held back, so it can be called at any time.
void ControlsSettingsPage::RestoreCancelButton() {
  if (auto* group = object().Get<FocusGroup>(); group != nullptr && !heldCancel_.empty()) {
    group->cancelButton = heldCancel_;
  }
  heldCancel_.clear();
}

// Gives the cancel button back in the same frame, without leaving it to a later Update.
void ControlsSettingsPage::CancelListening() {
  if (Listening()) StopListening();
  RestoreCancelButton();
}

bool ControlsSettingsPage::TakesEscape() const {
  return Listening() || game().time().frameCount() == boundFrame_;
}

void ControlsSettingsPage::Update() {
  if (!Listening()) {
    // Strictly later than boundFrame_: in the frame that ended the wait, the focus group could
    // still see the same key press.
    if (!heldCancel_.empty() && game().time().frameCount() > boundFrame_) RestoreCancelButton();
    return;
  }
  const InputState& in = game().input();
  std::vector<std::string> down;
  in.KeysDown(&down);
  for (const std::string& key : down) {
    // Cancelling and clearing are tested before the device filter, so they work for keyboard and
    // gamepad slots alike. It also means that these keys can't be bound here.
    if (key == "escape" || key == "gamepad back") {
      boundFrame_ = game().time().frameCount();
      StopListening();
      return;
    }
    if (key == "backspace" || key == "delete") {
      Bind("");
      return;
    }
    // An input from the other device, or Enter, is passed over and the wait goes on.
    if (ControlBindings::IsGamepadInput(key) != gamepad_ || Confirms(key)) continue;
    Bind(ControlBindings::InputName(key));
    return;
  }
  if (gamepad_) {
    for (const char* trigger : {"TriggerRight", "TriggerLeft"}) {
      // Triggers are read as axes, past the same 0.5 that InputHeld uses, so a trigger that binds
      // here also counts as held in play. With both pulled, the right one wins.
      if (in.GetAxis(trigger) > 0.5f) {
        Bind(trigger);
        return;
      }
    }
  }
}

void ControlsSettingsPage::Bind(const std::string& input) {
  // Must come before StopListening, which resets action_ to -1. An empty input clears the slot.
  ControlBindings::Of(game()).Set(static_cast<size_t>(action_), gamepad_, slot_, input);
  boundFrame_ = game().time().frameCount();
  StopListening();
  ScheduleSave();
}

void ControlsSettingsPage::ResetBindings() {
  // Ends a running wait first, so the next key press can't bind over the restored defaults.
  CancelListening();
  ControlBindings::Of(game()).ResetToDefaults();
  Refresh();
  ScheduleSave();
}

void ControlsSettingsPage::ScheduleSave() {
  if (auto* pages = object().Get<SettingsPages>()) {
    // Each change restarts the half second, so a quick series of changes is written once, after
    // the last of them.
    pages->Cancel("SaveSettings");
    pages->Schedule("SaveSettings", 0.5f);
  }
}

void ControlsSettingsPage::Refresh() {
  const ControlBindings& bindings = ControlBindings::Of(game());
  const std::vector<BindingConflict> conflicts = bindings.Conflicts();
  auto inConflict = [&](const std::string& input) {
    if (input.empty()) return false;
    // Both sides go through InputName, because the conflict carries the spelling of the first slot
    // found and another slot may be spelled differently.
    const std::string name = ControlBindings::InputName(input);
    for (const BindingConflict& c : conflicts) {
      if (ControlBindings::InputName(c.input) == name) return true;
    }
    return false;
  };
  const CanvasElements ui(*this);
  const auto& actions = bindings.Actions();
  for (size_t a = 0; a < actions.size(); ++a) {
    const ActionBinding& b = bindings.Current(a);
    for (int pad = 0; pad < 2; ++pad) {
      for (int s = 0; s < 2; ++s) {
        const std::string name = actions[a].name + SlotName(pad == 1, s);
        SceneObject* button = ui.Get(name);
        // An action without a button in the panel is skipped, so bindings.json may list more
        // actions than the page shows.
        if (button == nullptr) continue;
        const std::string& input = (pad == 1 ? b.gamepad : b.keys)[static_cast<size_t>(s)];
        const bool listening = Listening() && static_cast<size_t>(action_) == a &&
                               gamepad_ == (pad == 1) && slot_ == s;
        // The listening colour wins over the conflict colour, so the waiting slot stands out even
        // when its present input is shared.
        ui.SetImageColor(name, listening           ? listeningColor
                               : inConflict(input) ? conflictColor
                                                   : slotColor);
        SceneObject* label = button->FindChild("Label");
        if (Text* text = label != nullptr ? label->Get<Text>() : nullptr) {
          text->text = listening ? "..." : ControlBindings::DisplayName(input);
        }
      }
    }
  }
  std::string status;
  if (Listening()) {
    status = std::string("Press a ") + (gamepad_ ? "gamepad button or trigger" : "key") + " for " +
             actions[static_cast<size_t>(action_)].label + " (Backspace clears, Escape cancels)";
  } else if (!conflicts.empty()) {
    const BindingConflict& c = conflicts.front();
    // DisplayName drops the "Gamepad " prefix, which the columns make plain but the status line
    // does not, so it is put back here.
    status = (ControlBindings::IsGamepadInput(c.input) ? "Gamepad " : "") +
             ControlBindings::DisplayName(c.input) + " is bound to ";
    for (size_t i = 0; i < c.actions.size(); ++i) {
      const int idx = bindings.ActionIndex(c.actions[i]);
      // Joins the labels as a sentence: two give "X and Y", three give "X, Y and Z". The name
      // itself stands in if the action isn't found.
      status += (i == 0                      ? ""
                 : i + 1 == c.actions.size() ? " and "
                                             : ", ") +
                (idx >= 0 ? actions[static_cast<size_t>(idx)].label : c.actions[i]);
    }
    // Only the first conflict is spelled out; with three in all, the line ends in "(2 more)".
    if (conflicts.size() > 1) status += " (" + std::to_string(conflicts.size() - 1) + " more)";
  } else {
    status = "Press a binding to change it.";
  }
  ui.SetText("BindingsStatus", status);
  if (SceneObject* s = ui.Get("BindingsStatus")) {
    if (auto* text = s->Get<Text>()) {
      // Red is used only when the line reports a conflict; while a slot listens, the line is a
      // prompt and keeps the normal colour.
      text->color = !Listening() && !conflicts.empty() ? Color{1, 0.45f, 0.4f, 1}
                                                       : Color{0.75f, 0.82f, 0.95f, 1};
    }
  }
}

RK_REGISTER_COMPONENT(ControlsSettingsPage, [](rk::TypeBuilder<ControlsSettingsPage>& t) {
  using P = ControlsSettingsPage;
  t.Field("slotColor", &P::slotColor);
  t.Field("conflictColor", &P::conflictColor);
  t.Field("listeningColor", &P::listeningColor);
  t.Operation("Listen", &P::Listen);
  t.Operation("ResetBindings", &P::ResetBindings);
  t.Operation("Refresh", &P::Refresh);
});

}  // namespace rk::game
