/*
 * Answers whether an action is held or pressed by translating the default input that the caller
 * names into the action's current inputs. LoadDefaults fills the action table and the lookup from
 * default input to action index once; Rebuild then lays the player's stored bindings over the
 * defaults. The action list and the list of current bindings run in parallel, so one index serves
 * both. Changes go through Set or ResetToDefaults, which keep the current bindings and the
 * settings values in step. When installed as a system, the table also turns the steering actions
 * into axis values every frame.
 */
#include "game/settings/ControlBindings.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/data/DataJson.h"
#include "engine/input/InputState.h"
#include "game/settings/Settings.h"

namespace rk::game {
namespace {

constexpr const char* kBindingsFile = "bindings.json";
constexpr const char* kSteerActions[4] = {"SteerLeft", "SteerRight", "SteerUp", "SteerDown"};
// The axis source the steering keys feed.
constexpr const char* kAxisSource = "bindings";

// Lower-case copy in a fixed buffer: lookups on every frame allocate nothing.
struct Lower {
  // Names are cut at 48 bytes, so two inputs that differ only after that compare as equal.
  char buf[48];
  size_t len = 0;
  explicit Lower(std::string_view s) {
    len = std::min(s.size(), sizeof(buf));
    for (size_t i = 0; i < len; ++i) {
      buf[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    }
  }
  // The view points into this object's own buffer, so it must not outlive the Lower it came from;
  // callers that keep the text copy it into a string.
  std::string_view view() const { return {buf, len}; }
};

// Expects lower-case text, so callers pass the view of a Lower.
bool IsTrigger(std::string_view lower) {
  return lower == "triggerleft" || lower == "triggerright";
}

}  // namespace

ControlBindings::ControlBindings(Game& game) : game_(game) {
  LoadDefaults(game);
  Rebuild();
}

// A table made here keeps feedsAxes_ false, so its BeginFrame would leave the axes alone; only
// Install switches the feeding on.
ControlBindings& ControlBindings::Of(Game& game) {
  if (ControlBindings* b = game.Service<ControlBindings>()) return *b;
  return game.AddService(std::make_unique<ControlBindings>(game));
}

ControlBindings& ControlBindings::Install(Game& game) {
  ControlBindings& b = game.AddSystem(std::make_unique<ControlBindings>(game));
  b.feedsAxes_ = true;
  // The fixed axis keys go because the steering actions now supply the axes; otherwise a key the
  // player had unbound would still steer.
  game.input().RemoveAxisKeys();
  return b;
}

void ControlBindings::LoadDefaults(Game& game) {
  const std::string path = game.dataDir() + "/" + kBindingsFile;
  try {
    const nlohmann::json doc = ReadDataJsonFile(path);
    const nlohmann::json& list = doc.at("actions");
    for (const nlohmann::json& a : list) {
      ControlAction action;
      action.name = a.at("name").get<std::string>();
      action.label = a.value("label", action.name);
      auto slots = [&](const char* key, std::array<std::string, 2>& out) {
        if (!a.contains(key)) return;
        const nlohmann::json& v = a.at(key);
        // Thrown into the catch below, so one action with three keys rejects the whole file and
        // not just that action.
        if (v.size() > out.size()) throw std::runtime_error(action.name + ": more than two inputs");
        for (size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<std::string>();
      };
      slots("keys", action.defaults.keys);
      slots("gamepad", action.defaults.gamepad);
      actions_.push_back(std::move(action));
    }
  } catch (const std::exception& e) {
    // Entries read before the error are dropped too: the table holds either the complete file or
    // nothing, and with nothing each lookup falls back to the raw input.
    actions_.clear();
    game.log().Line(std::string("Control bindings: ") + path + ": " + e.what() +
                    "; keys are read as they are");
  }
  for (size_t i = 0; i < actions_.size(); ++i) {
    for (const std::string& in : actions_[i].defaults.keys) {
      // emplace keeps the first entry, so when two actions share a default input, the one earlier
      // in the file answers for it.
      if (!in.empty()) byDefault_.emplace(std::string(Lower(in).view()), i);
    }
    for (const std::string& in : actions_[i].defaults.gamepad) {
      if (!in.empty()) byDefault_.emplace(std::string(Lower(in).view()), i);
    }
  }
  // A steering action that the file lacks stays at -1, which SteerKeys reads as not held.
  for (int s = 0; s < 4; ++s) steer_[s] = ActionIndex(kSteerActions[s]);
}

// Keeps current_ the same length and order as actions_, which the shared indices rely on. A stored
// binding replaces all four slots of its action, so a slot stored empty stays empty and does not
// fall back to the default.
void ControlBindings::Rebuild() {
  const auto& stored = Settings::Of(game_).values().bindings;
  current_.clear();
  for (const ControlAction& a : actions_) {
    auto it = stored.find(a.name);
    current_.push_back(it != stored.end() ? it->second : a.defaults);
  }
}

int ControlBindings::ActionIndex(std::string_view name) const {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool ControlBindings::InputHeld(const std::string& input) const {
  if (input.empty()) return false;
  const Lower lower(input);
  // Triggers are analogue axes and not keys, so they count as held only above half travel: 0.5 is
  // not held, 0.51 is.
  if (IsTrigger(lower.view())) return game_.input().GetAxis(input) > 0.5f;
  return game_.input().GetKey(input);
}

bool ControlBindings::InputDown(const std::string& input) const {
  if (input.empty() || IsTrigger(Lower(input).view())) return false;
  return game_.input().GetKeyDown(input);
}

// The pointer leads into current_ and is valid only until the next Rebuild, so use it at once and
// do not store it.
const ActionBinding* ControlBindings::ActionOf(std::string_view defaultInput) const {
  auto it = byDefault_.find(Lower(defaultInput).view());
  return it == byDefault_.end() ? nullptr : &current_[it->second];
}

// The default input only names the action. If Space is replaced by F in the action's slots,
// Held("Space") answers for F, and the Space key itself no longer counts.
bool ControlBindings::Held(std::string_view defaultInput) const {
  const ActionBinding* b = ActionOf(defaultInput);
  if (b == nullptr) {
    return !defaultInput.empty() && InputHeld(std::string(defaultInput));
  }
  for (const std::string& in : b->keys) {
    if (InputHeld(in)) return true;
  }
  for (const std::string& in : b->gamepad) {
    if (InputHeld(in)) return true;
  }
  return false;
}

bool ControlBindings::Pressed(std::string_view defaultInput) const {
  const ActionBinding* b = ActionOf(defaultInput);
  if (b == nullptr) return !defaultInput.empty() && InputDown(std::string(defaultInput));
  for (const std::string& in : b->keys) {
    if (InputDown(in)) return true;
  }
  for (const std::string& in : b->gamepad) {
    if (InputDown(in)) return true;
  }
  return false;
}

// Gamepad slots are passed over. When both keyboard slots are empty, the default input is returned
// although it is no longer bound.
std::string ControlBindings::KeyFor(std::string_view defaultInput) const {
  const ActionBinding* b = ActionOf(defaultInput);
  if (b == nullptr) return std::string(defaultInput);
  for (const std::string& in : b->keys) {
    if (!in.empty()) return in;
  }
  return std::string(defaultInput);
}

// Opposite directions cancel out: left and right together give 1 - 1 = 0. Several inputs held for
// the same direction still give 1, since held() is a yes or no.
Vec2 ControlBindings::SteerKeys() const {
  auto held = [&](int s) {
    if (steer_[s] < 0) return false;
    const ActionBinding& b = current_[static_cast<size_t>(steer_[s])];
    for (const std::string& in : b.keys) {
      if (InputHeld(in)) return true;
    }
    for (const std::string& in : b.gamepad) {
      if (InputHeld(in)) return true;
    }
    return false;
  };
  return {static_cast<float>(held(1)) - static_cast<float>(held(0)),
          static_cast<float>(held(2)) - static_cast<float>(held(3))};
}

void ControlBindings::BeginFrame(Game& game) {
  if (!feedsAxes_) return;
  const Vec2 steer = SteerKeys();
  // Sent every frame, zeros included, so that letting go of a key reaches the axis as well.
  game.input().SetAxisSource("Horizontal", kAxisSource, steer.x);
  game.input().SetAxisSource("Vertical", kAxisSource, steer.y);
}

void ControlBindings::Set(size_t action, bool gamepad, int slot, const std::string& input) {
  // Also covers the empty table after a failed load: no action index is in range, so the stored
  // bindings are left untouched.
  if (action >= current_.size() || slot < 0 || slot > 1) return;
  ActionBinding& b = current_[action];
  (gamepad ? b.gamepad : b.keys)[static_cast<size_t>(slot)] = input;
  auto& stored = Settings::Of(game_).values().bindings;
  // The stored map is built anew from the actions that differ from their defaults. An action set
  // back to its default thus drops out of the settings and follows bindings.json from then on.
  stored.clear();
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (!(current_[i] == actions_[i].defaults)) stored[actions_[i].name] = current_[i];
  }
}

void ControlBindings::ResetToDefaults() {
  // Clear before Rebuild, which reads this map and would otherwise bring the player's bindings
  // straight back.
  Settings::Of(game_).values().bindings.clear();
  Rebuild();
}

std::vector<BindingConflict> ControlBindings::Conflicts() const {
  std::map<std::string, std::vector<std::string>> users;  // lower-case input -> actions
  std::map<std::string, std::string> shown;
  for (size_t i = 0; i < current_.size(); ++i) {
    auto add = [&](const std::string& in) {
      if (in.empty()) return;
      const std::string key(Lower(in).view());
      auto& list = users[key];
      // An action that has the same input in two of its slots is listed once, so it does not
      // conflict with itself.
      if (std::find(list.begin(), list.end(), actions_[i].name) == list.end()) {
        list.push_back(actions_[i].name);
      }
      // Keeps the spelling met first, while the lower-case key lets "Left Shift" and "left shift"
      // meet as one input.
      shown.emplace(key, in);
    };
    for (const std::string& in : current_[i].keys) add(in);
    for (const std::string& in : current_[i].gamepad) add(in);
  }
  std::vector<BindingConflict> out;
  for (auto& [key, list] : users) {
    if (list.size() > 1) out.push_back({shown[key], list});
  }
  return out;
}

// Capitalises the first letter and each letter after a space and leaves the others as they are.
// The triggers are handled first because their inner capital follows no space.
std::string ControlBindings::InputName(std::string_view input) {
  const Lower lower(input);
  if (lower.view() == "triggerright") return "TriggerRight";
  if (lower.view() == "triggerleft") return "TriggerLeft";
  std::string s(input);
  bool start = true;
  for (char& c : s) {
    c = start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    start = c == ' ';
  }
  return s;
}

std::string ControlBindings::DisplayName(std::string_view input) {
  if (input.empty()) return "-";
  const Lower lower(input);
  if (lower.view() == "triggerright") return "Right trigger";
  if (lower.view() == "triggerleft") return "Left trigger";
  // Gamepad buttons by SDL's names, without the "Gamepad " prefix the columns already say.
  static const std::map<std::string, std::string, std::less<>> kPadNames = {
      {"gamepad leftshoulder", "Left bumper"},
      {"gamepad rightshoulder", "Right bumper"},
      {"gamepad leftstick", "Left stick"},
      {"gamepad rightstick", "Right stick"},
      {"gamepad dpup", "D-pad up"},
      {"gamepad dpdown", "D-pad down"},
      {"gamepad dpleft", "D-pad left"},
      {"gamepad dpright", "D-pad right"}};
  // Looked up before the prefix is cut, since the table's keys include it. Other buttons lose the
  // 8 characters of "gamepad " and keep the rest.
  if (auto it = kPadNames.find(lower.view()); it != kPadNames.end()) return it->second;
  if (lower.view().rfind("gamepad ", 0) == 0) input.remove_prefix(8);
  return InputName(input);
}

bool ControlBindings::IsGamepadInput(std::string_view input) {
  const Lower lower(input);
  return lower.view().rfind("gamepad ", 0) == 0 || IsTrigger(lower.view());
}

}  // namespace rk::game
