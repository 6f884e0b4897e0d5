#include "game/state/NormTimes.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/data/DataJson.h"

namespace rk::game {

std::vector<float> LoadNormTimes(const std::string& path) {
  nlohmann::json json = rk::ReadDataJsonFile(path);
  auto it = json.is_object() ? json.find("normTimes") : json.end();
  if (it == json.end() || !it->is_array()) {
    throw std::runtime_error(path + ": /normTimes: expected a list of seconds");
  }
  std::vector<float> times;
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& v = (*it)[i];
    if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1e6)) {
      throw std::runtime_error(path + ": /normTimes/" + std::to_string(i) +
                               ": expected a number of seconds from 0 to 1000000");
    }
    times.push_back(v.get<float>());
  }
  return times;
}

}  // namespace rk::game
