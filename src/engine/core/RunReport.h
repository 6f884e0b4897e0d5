// Facts about a run that game code wants in the headless summary (`rocket --headless`
// prints them under "report"): a JSON object kept as a game service.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Game.h"

namespace rk {

class RunReport {
 public:
  nlohmann::json& data() { return data_; }
  const nlohmann::json& data() const { return data_; }

  static RunReport& Of(Game& game) {
    if (RunReport* r = game.Service<RunReport>()) return *r;
    return game.AddService(std::make_unique<RunReport>());
  }

 private:
  nlohmann::json data_ = nlohmann::json::object();
};

}  // namespace rk
