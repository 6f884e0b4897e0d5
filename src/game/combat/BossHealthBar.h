// Marks a boss: while it lives, the level's HUD shows a wide health bar with its title under
// the header ("BossBar" on the level canvas, see BossBarDisplay). Boss templates carry it
// beside their Health; it registers itself with the HUD when it starts.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace rk::game {

class Health;

class BossHealthBar : public rk::Component {
 public:
  std::string bossTitle;  // shown on the bar ("Brain"); empty: the object's name

  void Start() override;

  // The boss's health on its own object (nullptr without one).
  Health* BossHealth() const;
  std::string Title() const;
};

}  // namespace rk::game
