// The one table of control bindings: every action (steering, thrust, fire, pause, ...) has two
// keyboard keys and two gamepad inputs, defaults from data/bindings.json, the player's changes
// kept in the settings file. Game code asks by the default input it was written for (the
// rocket's "Space", the gun's "Left Shift"): that names an action, and the answer comes from
// the action's current bindings; an input that no action uses by default is read as it is.
// Gamepad inputs are buttons ("Gamepad A") or triggers ("TriggerLeft", "TriggerRight",
// pulled past halfway).
//
// Installed as an engine system (the app and tests that want it), it also feeds the steering
// actions into the "Horizontal" / "Vertical" axes in place of the fixed arrow keys and WASD.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "game/settings/UserSettings.h"

namespace rk {
class Game;
class InputState;
}  // namespace rk

namespace rk::game {

struct ControlAction {
  std::string name;
  std::string label;
  ActionBinding defaults;
};

// One input bound to more than one action.
struct BindingConflict {
  std::string input;
  std::vector<std::string> actions;  // names, in table order
};

class ControlBindings : public EngineSystem {
 public:
  // Defaults from <dataDir>/bindings.json; a missing or bad file leaves the table empty (every
  // input is then read as it is) with a log line.
  explicit ControlBindings(Game& game);

  // The game's table: the installed system, else one made on first use (no axis feeding).
  static ControlBindings& Of(Game& game);
  static ControlBindings& Install(Game& game);

  void BeginFrame(Game& game) override;

  // Held / went down this frame, by the default input of an action (see above).
  bool Held(std::string_view defaultInput) const;
  bool Pressed(std::string_view defaultInput) const;
  // The first keyboard key now bound to the action of this default input (the input itself
  // when no action has it), for code that presses keys on the player's behalf.
  std::string KeyFor(std::string_view defaultInput) const;
  // The steering actions as a stick: x right, y up, each -1, 0 or 1.
  Vec2 SteerKeys() const;

  const std::vector<ControlAction>& Actions() const { return actions_; }
  const ActionBinding& Current(size_t action) const { return current_[action]; }
  int ActionIndex(std::string_view name) const;
  // Sets one slot (keys or gamepad, 0 or 1; "" clears it) and stores the table in the
  // settings (written with them).
  void Set(size_t action, bool gamepad, int slot, const std::string& input);
  void ResetToDefaults();
  std::vector<BindingConflict> Conflicts() const;

  // The stored form of an input name ("left shift" -> "Left Shift", "gamepad a" -> "Gamepad A").
  static std::string InputName(std::string_view input);
  // What the panel shows ("Left Shift", "A" for "Gamepad A", "Right trigger", "" -> "-").
  static std::string DisplayName(std::string_view input);
  static bool IsGamepadInput(std::string_view input);

 private:
  void LoadDefaults(Game& game);
  void Rebuild();
  bool InputHeld(const std::string& input) const;
  bool InputDown(const std::string& input) const;
  const ActionBinding* ActionOf(std::string_view defaultInput) const;

  Game& game_;
  std::vector<ControlAction> actions_;
  std::vector<ActionBinding> current_;
  std::map<std::string, size_t, std::less<>> byDefault_;  // lower-case default input -> action
  int steer_[4] = {-1, -1, -1, -1};                       // left, right, up, down
  bool feedsAxes_ = false;
};

}  // namespace rk::game
