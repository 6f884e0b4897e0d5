// Button presses scripted by time, for headless runs (`rocket --press NAME[@SECONDS]`) and
// tests. Each press is due at a time on the run's real clock (the virtual clock in headless
// runs, which keeps running while the game is paused); at the start of the first frame at or
// after that time, the active button with that object name is pressed through the same path
// as a click. A name that is no active button then stops the script with an error naming it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace rk {

struct ScriptedPress {
  std::string name;
  std::optional<double> at;  // seconds; empty: 0.5 s after the previous press (first at 0.5 s)

  // "NAME" or "NAME@SECONDS"; false when the time after the last '@' is not a number >= 0.
  static bool Parse(const std::string& arg, ScriptedPress& out);
};

class ScriptedPresses : public EngineSystem {
 public:
  static constexpr double kDefaultGap = 0.5;

  explicit ScriptedPresses(const std::vector<ScriptedPress>& presses);
  void BeginFrame(Game& game) override;

  bool Finished() const { return next_ >= due_.size(); }
  bool Failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Time of the last press (0 when there is none).
  double LastTime() const { return due_.empty() ? 0.0 : due_.back().second; }
  int Done() const { return static_cast<int>(next_); }

 private:
  std::vector<std::pair<std::string, double>> due_;
  size_t next_ = 0;
  std::string error_;
};

}  // namespace rk
