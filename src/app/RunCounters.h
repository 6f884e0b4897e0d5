// Named counters that scene components of a run add to; the headless summary prints them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Game.h"

namespace rk::app {

class RunCounters {
 public:
  void Add(const std::string& name, int64_t n = 1) { counts_[name] += n; }
  const std::map<std::string, int64_t>& counts() const { return counts_; }

  static RunCounters& Of(Game& game) {
    if (RunCounters* c = game.Service<RunCounters>()) return *c;
    return game.AddService(std::make_unique<RunCounters>());
  }

 private:
  std::map<std::string, int64_t> counts_;
};

}  // namespace rk::app
