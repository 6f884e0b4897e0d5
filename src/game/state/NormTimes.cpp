#include "game/state/NormTimes.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace rk::game {

std::vector<float> LoadNormTimes(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot open");
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) throw std::runtime_error(path + ": not valid JSON");
  auto it = json.is_object() ? json.find("normTimes") : json.end();
  if (it == json.end() || !it->is_array()) {
    throw std::runtime_error(path + ": /normTimes: expected a list of seconds");
  }
  std::vector<float> times;
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& v = (*it)[i];
    if (!v.is_number() || v.get<double>() < 0) {
      throw std::runtime_error(path + ": /normTimes/" + std::to_string(i) +
                               ": expected a number of seconds (0 or more)");
    }
    times.push_back(v.get<float>());
  }
  return times;
}

}  // namespace rk::game
