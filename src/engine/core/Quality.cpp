/*
 * Keeps a table of quality levels and, apart from it, the current settings. The constructor fills
 * the table with built-in values and Load replaces it from a JSON file; both end in SetLevel,
 * which clamps the number and copies that level's values into the settings. Settings changed one
 * by one through the reference last until a level is next applied, except the position iterations,
 * which a level may leave alone.
 */
#include "engine/core/Quality.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/FieldLoader.h"
#include "engine/data/DataJson.h"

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
  nlohmann::json doc = ReadDataJsonFile(file);
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array() ||
      doc["levels"].size() != kLevels) {
    throw LoadError(file, "/levels", "expected a list of 6 levels");
  }
  // Filled on the side and assigned only after all checks have passed, so a LoadError thrown below
  // leaves the current table and settings as they were.
  std::array<QualityLevel, kLevels> levels;
  for (int i = 0; i < kLevels; ++i) {
    const auto& e = doc["levels"][i];
    std::string at = "/levels/" + std::to_string(i);
    if (!e.is_object()) throw LoadError(file, at, "expected an object");
    auto value = [&](const char* key) -> const nlohmann::json& {
      if (!e.contains(key)) throw LoadError(file, at + "/" + key, "expected a value");
      return e[key];
    };
    auto whole = [&](const char* key, int64_t lo, int64_t hi) {
      const auto& v = value(key);
      // The type test comes first so that get is not called on a non-number, and huge unsigned
      // values are rejected before they are converted to int64_t.
      if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > 1u << 30) ||
          v.get<int64_t>() < lo || v.get<int64_t>() > hi) {
        throw LoadError(
            file, at + "/" + key,
            "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
      }
      return static_cast<int>(v.get<int64_t>());
    };
    // Seconds of a frame or particle step: above 0, at most one second.
    auto seconds = [&](const char* key) {
      const auto& v = value(key);
      // Written as a negated range, so a NaN would fail it as well.
      if (!v.is_number() || !(v.get<double>() > 0.0 && v.get<double>() <= 1.0)) {
        throw LoadError(file, at + "/" + key, "expected a number of seconds above 0, at most 1");
      }
      return v.get<float>();
    };
    QualityLevel& l = levels[i];
    l.velocityIterations = whole("velocityIterations", 1, 1000);
    // Only an explicit null means "keep the current value"; a missing key goes on to whole, which
    // throws.
    if (e.contains("positionIterations") && e["positionIterations"].is_null()) {
      l.positionIterations = std::nullopt;
    } else {
      l.positionIterations = whole("positionIterations", 1, 1000);
    }
    l.largestFrameStep = seconds("largestFrameStep");
    l.largestParticleStep = seconds("largestParticleStep");
    l.vsyncInterval = whole("vsyncInterval", 0, 4);
    // Optional: without the key the level keeps the QualityLevel default of 1.
    if (e.contains("glow")) {
      const auto& g = e["glow"];
      if (!g.is_number() || g.get<double>() < 0.0 || g.get<double>() > 1.0) {
        throw LoadError(file, at + "/glow", "expected a halo strength from 0 to 1");
      }
      l.glow = g.get<float>();
    }
  }
  // Without defaultLevel the highest level, 5, is chosen.
  int start = kLevels - 1;
  if (doc.contains("defaultLevel")) {
    const auto& v = doc["defaultLevel"];
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() >= kLevels) {
      throw LoadError(file, "/defaultLevel", "expected a quality level from 0 to 5");
    }
    start = v.get<int>();
  }
  levels_ = levels;
  SetLevel(start);
}

const QualityLevel& Quality::levelSettings(int level) const {
  // Out-of-range numbers are accepted: -1 reads level 0 and 9 reads level 5.
  return levels_[static_cast<size_t>(std::clamp(level, 0, kLevels - 1))];
}

void Quality::ApplySettingsOf(int level) {
  const QualityLevel& l = levelSettings(level);
  settings_.velocityIterations = l.velocityIterations;
  // The result can depend on the level before: with the built-in table, going from level 5 to
  // level 0 leaves 3 position iterations, but going through level 1 on the way leaves 1.
  if (l.positionIterations) settings_.positionIterations = *l.positionIterations;
  settings_.largestFrameStep = l.largestFrameStep;
  settings_.largestParticleStep = l.largestParticleStep;
  settings_.vsyncInterval = l.vsyncInterval;
  settings_.glow = l.glow;
}

void Quality::SetLevel(int level) {
  level_ = std::clamp(level, 0, kLevels - 1);
  ApplySettingsOf(level_);
}

}  // namespace rk
