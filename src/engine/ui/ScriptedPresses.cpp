/*
 * Turns press arguments into a fixed timetable and plays it against the game clock. Parse reads
 * one argument, the constructor resolves gaps into absolute times, and BeginFrame works through
 * the list from next_. The first name that cannot be pressed sets error_, and later frames then
 * press nothing.
 */
#include "engine/ui/ScriptedPresses.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/ui/UiAutomation.h"

namespace rk {

bool ScriptedPress::Parse(const std::string& arg, ScriptedPress& out) {
  out = {};
  const size_t at = arg.rfind('@');
  if (at == std::string::npos) {
    out.name = arg;
    return !arg.empty();
  }
  double seconds = 0;
  const char* end = arg.data() + arg.size();
  auto r = std::from_chars(arg.data() + at + 1, end, seconds);
  if (r.ec != std::errc() || r.ptr != end || !(seconds >= 0) || at == 0) return false;
  out.name = arg.substr(0, at);
  out.at = seconds;
  return true;
}

ScriptedPresses::ScriptedPresses(const std::vector<ScriptedPress>& presses) {
  double t = 0;
  for (const ScriptedPress& p : presses) {
    // A time restarts the count for those after it: presses A, B@3, C come due at 0.5, 3 and 3.5.
    t = p.at ? *p.at : t + kDefaultGap;
    due_.emplace_back(p.name, t);
  }
}

void ScriptedPresses::BeginFrame(Game& game) {
  // The UI system has laid out the canvases for this frame already (it runs first).
  const double now = game.time().realtime() + 1e-9;
  while (!Failed() && next_ < due_.size() && due_[next_].second <= now) {
    const auto& [name, at] = due_[next_];
    // Names are read again for each press, because the one before may have changed what is on
    // screen.
    const std::vector<std::string> pressable = ui_automation::PressableNames(game);
    if (std::find(pressable.begin(), pressable.end(), name) == pressable.end()) {
      char when[32];
      std::snprintf(when, sizeof when, "%.3g", at);
      error_ = "no active button named \"" + name + "\" at " + when + " s";
      game.log().Line("Press: " + error_);
      return;
    }
    game.log().Line("Press: " + name);
    ui_automation::PressByName(game, name);
    ++next_;
  }
}

}  // namespace rk
