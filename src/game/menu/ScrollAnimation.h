// Scrolls a shop category's preview picture upward in a loop while that category is on
// screen in the open shop; the picture stays where it is while another category is shown.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class UpgradesMenu;

class ScrollAnimation : public Component {
 public:
  int categoryNumber = 1;
  float scrollStepY = 0.0f;
  float maxScrollDistanceY = 0.0f;
  Vec3 startPosition{0.0f, 0.0f, 0.0f};
  bool animating = false;
  Ref<UpgradesMenu> um;
  bool neverOpened = true;

  void Start() override;
  void CheckCurrentCategory();
  void ScrollUp();

 private:
  bool Shown() const;
  bool storePending_ = false;
};

}  // namespace rk::game
