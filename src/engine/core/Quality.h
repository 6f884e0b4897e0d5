// Quality levels 0..5 from data/quality.json. Each level sets the physics velocity and
// position iterations, the largest frame step, the largest particle step and vertical sync
// (1 = every refresh, 2 = every 2nd refresh). A level may leave the position iterations
// unchanged (null in the data). The settings can also be changed one by one at run time.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace rk {

struct QualitySettings {
  int velocityIterations = 5;
  int positionIterations = 3;
  float largestFrameStep = 0.33f;
  float largestParticleStep = 0.03f;
  int vsyncInterval = 1;
  float glow = 1.0f;  // strength of the additive halos, 0 (none) to 1
};

struct QualityLevel {
  int velocityIterations = 5;
  std::optional<int> positionIterations;  // nullopt: keep the current value
  float largestFrameStep = 0.33f;
  float largestParticleStep = 0.03f;
  int vsyncInterval = 1;
  float glow = 1.0f;
};

class Quality {
 public:
  static constexpr int kLevels = 6;
  Quality();
  // Reads the level table; throws LoadError on bad data.
  void Load(const std::string& file);

  int level() const { return level_; }
  // Sets the level (clamped to 0..5) and applies its settings.
  void SetLevel(int level);
  // Applies the settings of a level without changing the current level number.
  void ApplySettingsOf(int level);
  const QualityLevel& levelSettings(int level) const;
  const QualitySettings& settings() const { return settings_; }
  QualitySettings& settings() { return settings_; }

 private:
  std::array<QualityLevel, kLevels> levels_;
  QualitySettings settings_;
  int level_ = 5;
};

}  // namespace rk
