// The boss health bar of the level HUD (on "BossBar", under the header): bosses register
// themselves (BossHealthBar); while one lives the bar shows its title and health, its fill
// ("BossBarFill") shrinking from the right and turning from the boss colour to red as its
// health falls. Several bosses: the first registered that still lives, with the number of
// the others. No boss alive: the bar is hidden.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rk::game {

class BossHealthBar;

class BossBarDisplay : public rk::Component {
 public:
  Color fullColor{0.8f, 0.22f, 0.7f, 1};  // fill colour at full health (hostile magenta)
  Color lowColor{1.0f, 0.2f, 0.15f, 1};   // below `lowHealth`
  float lowHealth = 0.3f;

  void Start() override;
  void Update() override;

  void Register(BossHealthBar& boss);
  // The boss shown now (nullptr when the bar is hidden).
  BossHealthBar* Shown() const;
  bool Visible() const { return visible_; }

 private:
  std::vector<Ref<BossHealthBar>> bosses_;
  Vec3 shownPosition_{};
  bool visible_ = true;  // as loaded; Start hides it
  std::string lastText_;
};

}  // namespace rk::game
