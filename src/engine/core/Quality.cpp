#include "engine/core/Quality.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/FieldLoader.h"

namespace rk {

Quality::Quality() {
  // Built-in table (the same as data/quality.json ships), used when no file is present.
  levels_[0] = {1, std::nullopt, 0.1f, 0.015f, 2};
  levels_[1] = {2, 1, 0.15f, 0.02f, 2};
  levels_[2] = {3, 2, 0.2f, 0.025f, 2};
  levels_[3] = {4, 2, 0.3f, 0.03f, 2};
  levels_[4] = {5, 3, 0.33f, 0.03f, 2};
  levels_[5] = {5, 3, 0.33f, 0.03f, 1};
  SetLevel(5);
}

void Quality::Load(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw LoadError(file, "", "expected a readable file");
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw LoadError(file, "", "expected valid JSON");
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array() ||
      doc["levels"].size() != kLevels) {
    throw LoadError(file, "/levels", "expected a list of 6 levels");
  }
  std::array<QualityLevel, kLevels> levels;
  for (int i = 0; i < kLevels; ++i) {
    const auto& e = doc["levels"][i];
    std::string at = "/levels/" + std::to_string(i);
    if (!e.is_object()) throw LoadError(file, at, "expected an object");
    auto number = [&](const char* key, bool whole) -> const nlohmann::json& {
      if (!e.contains(key)) throw LoadError(file, at + "/" + key, "expected a value");
      const auto& v = e[key];
      if (whole ? !v.is_number_integer() : !v.is_number()) {
        throw LoadError(file, at + "/" + key,
                        whole ? "expected a whole number" : "expected a number");
      }
      return v;
    };
    QualityLevel& l = levels[i];
    l.velocityIterations = number("velocityIterations", true).get<int>();
    if (e.contains("positionIterations") && e["positionIterations"].is_null()) {
      l.positionIterations = std::nullopt;
    } else {
      l.positionIterations = number("positionIterations", true).get<int>();
    }
    l.largestFrameStep = number("largestFrameStep", false).get<float>();
    l.largestParticleStep = number("largestParticleStep", false).get<float>();
    l.vsyncInterval = number("vsyncInterval", true).get<int>();
    if (l.velocityIterations < 1 || l.largestFrameStep <= 0 || l.largestParticleStep <= 0 ||
        l.vsyncInterval < 0) {
      throw LoadError(file, at, "expected positive iterations and steps");
    }
  }
  levels_ = levels;
  int start = doc.value("defaultLevel", kLevels - 1);
  SetLevel(start);
}

const QualityLevel& Quality::levelSettings(int level) const {
  return levels_[static_cast<size_t>(std::clamp(level, 0, kLevels - 1))];
}

void Quality::ApplySettingsOf(int level) {
  const QualityLevel& l = levelSettings(level);
  settings_.velocityIterations = l.velocityIterations;
  if (l.positionIterations) settings_.positionIterations = *l.positionIterations;
  settings_.largestFrameStep = l.largestFrameStep;
  settings_.largestParticleStep = l.largestParticleStep;
  settings_.vsyncInterval = l.vsyncInterval;
}

void Quality::SetLevel(int level) {
  level_ = std::clamp(level, 0, kLevels - 1);
  ApplySettingsOf(level_);
}

}  // namespace rk
