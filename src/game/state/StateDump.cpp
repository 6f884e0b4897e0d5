/*
 * Renders a Save as text lines for a log. StateDumpLines passes chosen fields in a fixed order
 * through the Text overloads, which pick the format by type, and frames them with a rule above the
 * title and another below the last value.
 */
#include "game/state/StateDump.h"

#include <charconv>

namespace rk::game {
namespace {

std::string Text(const std::string& s) {
  return s;
}
std::string Text(int32_t v) {
  return std::to_string(v);
}
std::string Text(bool v) {
  return v ? "true" : "false";
}
// to_chars gives the shortest text that reads back as the same float, so 0.1f prints as 0.1 where
// to_string would give 0.100000. 32 characters hold any float in that form, so the error code is
// not looked at.
std::string Text(float v) {
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

template <class T>
std::string Text(const std::vector<T>& list) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ", ";
    // The cast turns the proxy that vector<bool> returns into a plain bool. {true, false} becomes
    // "[true, false]" and an empty list "[]".
    out += Text(static_cast<T>(list[i]));
  }
  return out + "]";
}

}  // namespace

std::vector<std::string> StateDumpLines(const Save& s, const std::string& title) {
  const std::string rule(34, '-');
  std::vector<std::string> lines = {rule, title};
  auto add = [&](const char* name, const auto& value) {
    lines.push_back(std::string(name) + " = " + Text(value));
  };
  add("levelsAvailable", s.levelsAvailable);
  add("levelsCompleted", s.levelsCompleted);
  add("lastCompletedLevel", s.lastCompletedLevel);
  add("bestTime", s.bestTime);
  add("armorBools", s.armorBools);
  add("armorCurrent", s.armorCurrent);
  add("propulsionBools", s.propulsionBools);
  add("propulsionCurrent", s.propulsionCurrent);
  add("primaryWeaponBools", s.primaryWeaponBools);
  add("primaryWeaponCurrent", s.primaryWeaponCurrent);
  add("secondaryWeaponBools", s.secondaryWeaponBools);
  add("secondaryWeaponCurrent", s.secondaryWeaponCurrent);
  add("shieldBools", s.shieldBools);
  add("shieldCurrent", s.shieldCurrent);
  add("assistantBools", s.assistantBools);
  add("assistantCurrent", s.assistantCurrent);
  add("specialWeaponBools", s.specialWeaponBools);
  add("specialWeaponCurrent", s.specialWeaponCurrent);
  add("creditCurrent", s.creditCurrent);
  add("timePlayedCurrent", s.timePlayedCurrent);
  add("soundBool", s.soundBool);
  add("adBool", s.adBool);
  lines.push_back(rule);
  return lines;
}

}  // namespace rk::game
