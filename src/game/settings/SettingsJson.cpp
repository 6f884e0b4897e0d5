/*
 * Converts the user settings to a JSON document and back. Encoding writes the members in groups;
 * decoding starts from default settings and lets a Reader overwrite one field at a time, so
 * whatever is absent or unusable simply stays as it was. The member names and groups are spelled
 * out separately in both directions and have to be changed together, or a stored value is lost on
 * the next load.
 */
#include "game/settings/SettingsJson.h"

#include <algorithm>
#include <set>

namespace rk::game {
namespace {

constexpr int kVersion = 1;

// Reads members into fields that already hold their defaults. It keeps a reference to the
// document, so the document must outlive it. Without a problem list the messages are dropped, but
// the decoding is the same.
class Reader {
 public:
  Reader(const nlohmann::json& doc, std::vector<std::string>* problems)
      : doc_(doc), problems_(problems) {}

  // A null group means the top level. Null comes back for an absent member as well as for an
  // unusable group, so callers keep the default without a message of their own.
  const nlohmann::json* Member(const char* group, const char* name) const {
    const nlohmann::json* g = &doc_;
    if (group != nullptr) {
      auto it = doc_.find(group);
      if (it == doc_.end()) return nullptr;
      if (!it->is_object()) {
        // Several members share a group: with "display": 5 four reads fail here, but only the
        // first adds a line.
        if (badGroups_.insert(group).second) {
          Problem(std::string(group) + " is not an object; using its defaults");
        }
        return nullptr;
      }
      g = &*it;
    }
    auto it = g->find(name);
    return it == g->end() ? nullptr : &*it;
  }

  void Int(const char* group, const char* name, int lo, int hi, int& out) const {
    const nlohmann::json* v = Member(group, name);
    if (v == nullptr) return;
    if (!v->is_number()) {
      Problem(Path(group, name) + " is not a number; using " + std::to_string(out));
      return;
    }
    const double d = v->get<double>();
    // Clamped while still a double, because converting a double beyond the range of int is
    // undefined. Fractions are cut off: a volume of 72.9 becomes 72 without a message, while 250
    // becomes 100 with one.
    const int n = static_cast<int>(std::clamp<double>(d, lo, hi));
    if (d < lo || d > hi) {
      Problem(Path(group, name) + " = " + v->dump() + " is out of range; using " +
              std::to_string(n));
    }
    out = n;
  }

  // Only JSON true and false count; 1 or "true" is reported and leaves the field alone.
  void Bool(const char* group, const char* name, bool& out) const {
    const nlohmann::json* v = Member(group, name);
    if (v == nullptr) return;
    if (!v->is_boolean()) {
      Problem(Path(group, name) + " is not true or false; using " + (out ? "true" : "false"));
      return;
    }
    out = v->get<bool>();
  }

  // A list of distinct whole numbers from 0 to 100 (completed-level counts); anything else
  // in it is dropped with a line.
  void LevelCounts(const char* name, std::vector<int>& out) const {
    const nlohmann::json* v = Member(nullptr, name);
    if (v == nullptr) return;
    if (!v->is_array()) {
      Problem(std::string(name) + " is not a list; using none");
      return;
    }
    for (const nlohmann::json& n : *v) {
      // The type is tested first, so 3.0 is dropped even though its value is whole.
      if (!n.is_number_integer() || n.get<int64_t>() < 0 || n.get<int64_t>() > 100) {
        Problem(std::string(name) + ": " + n.dump() + " is not a level count; dropped");
        continue;
      }
      const int c = static_cast<int>(n.get<int64_t>());
      // Repeats are left out silently and the first order is kept: [3, 5, 3] gives 3, 5.
      if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
  }

  void Bindings(std::map<std::string, ActionBinding>& out) const {
    auto it = doc_.find("bindings");
    if (it == doc_.end()) return;
    if (!it->is_object()) {
      Problem("bindings is not an object; using the default controls");
      return;
    }
    for (const auto& [action, v] : it->items()) {
      // Filled separately and copied only when both lists are good, so a bad gamepad list cannot
      // leave an action with half of its binding.
      ActionBinding b;
      if (!v.is_object() || !Slots(v, "keys", b.keys, action) ||
          !Slots(v, "gamepad", b.gamepad, action)) {
        Problem("bindings." + action + " is not {\"keys\": [..], \"gamepad\": [..]}; " +
                "using its default");
        continue;
      }
      out[action] = b;
    }
  }

 private:
  // An absent list is accepted and leaves both slots empty, and ["Space"] fills the first slot
  // only. More than two entries or one that is not a string rejects the whole action; slots before
  // the bad entry may already be written by then.
  static bool Slots(const nlohmann::json& v, const char* name, std::array<std::string, 2>& out,
                    const std::string&) {
    auto it = v.find(name);
    if (it == v.end()) return true;
    if (!it->is_array() || it->size() > out.size()) return false;
    for (size_t i = 0; i < it->size(); ++i) {
      if (!(*it)[i].is_string()) return false;
      out[i] = (*it)[i].get<std::string>();
    }
    return true;
  }
  static std::string Path(const char* group, const char* name) {
    return group != nullptr ? std::string(group) + "." + name : std::string(name);
  }
  void Problem(std::string line) const {
    if (problems_ != nullptr) problems_->push_back(std::move(line));
  }

  const nlohmann::json& doc_;
  std::vector<std::string>* problems_;
  mutable std::set<std::string> badGroups_;  // each reported once
};

}  // namespace

nlohmann::json EncodeSettings(const UserSettings& s) {
  // Made an object explicitly: a default json value is null, which would be stored when there are
  // no bindings and then reported as a problem on loading.
  nlohmann::json bindings = nlohmann::json::object();
  for (const auto& [action, b] : s.bindings) {
    bindings[action] = {{"keys", b.keys}, {"gamepad", b.gamepad}};
  }
  return {
      {"version", kVersion},
      {"volume",
       {{"master", s.masterVolume}, {"effects", s.effectsVolume}, {"music", s.musicVolume}}},
      {"gamepad", {{"deadZone", s.stickDeadZone}, {"sensitivity", s.stickSensitivity}}},
      {"display",
       {{"fullscreen", s.fullscreen},
        {"width", s.windowWidth},
        {"height", s.windowHeight},
        {"vsync", s.vsync}}},
      {"reducedFlashing", s.reducedFlashing},
      {"simulatedAds", s.simulatedAds},
      {"reviewPromptsShown", s.reviewPromptsShown},
      {"bindings", bindings},
  };
}

// Ranges are enforced here and not in EncodeSettings. A dead zone of 75, for example, loads as 60,
// the upper limit.
UserSettings DecodeSettings(const nlohmann::json& doc, std::vector<std::string>* problems) {
  using L = SettingsLimits;
  UserSettings s;
  const Reader r(doc, problems);
  r.Int("volume", "master", 0, 100, s.masterVolume);
  r.Int("volume", "effects", 0, 100, s.effectsVolume);
  r.Int("volume", "music", 0, 100, s.musicVolume);
  r.Int("gamepad", "deadZone", 0, L::kMaxDeadZone, s.stickDeadZone);
  r.Int("gamepad", "sensitivity", L::kMinSensitivity, L::kMaxSensitivity, s.stickSensitivity);
  r.Bool("display", "fullscreen", s.fullscreen);
  r.Int("display", "width", L::kMinWindowWidth, L::kMaxWindowWidth, s.windowWidth);
  r.Int("display", "height", L::kMinWindowHeight, L::kMaxWindowHeight, s.windowHeight);
  r.Bool("display", "vsync", s.vsync);
  r.Bool(nullptr, "reducedFlashing", s.reducedFlashing);
  r.Bool(nullptr, "simulatedAds", s.simulatedAds);
  r.LevelCounts("reviewPromptsShown", s.reviewPromptsShown);
  r.Bindings(s.bindings);
  return s;
}

}  // namespace rk::game
