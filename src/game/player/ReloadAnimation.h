// The HUD bar of the secondary weapon's reload, on "SecondaryWeaponLoader": when a salvo
// starts it collapses, turns red and grows back to its full height in 100 steps over the
// reload time; only then is it idle again, and the launcher waits for that.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class ReloadAnimation : public Component {
 public:
  bool idle = true;
  float currentScaleY = 0.0f;
  float startScaleX = 1.0f, startScaleY = 1.0f;
  float creationRate = 0.0f;
  Color startColour{1, 1, 1, 1};
  Color red{1.0f, 0.0f, 0.0f, 0.4f};

  void Start() override;
  // Ignored while a reload is running.
  void StartReloadAnimation(float inputCreationRate);
  void UpdateAppearance();

  static constexpr int kSteps = 100;

 private:
  void SetColour(Color c);

  double startTime_ = 0.0;
  int step_ = 0;
};

}  // namespace rk::game
