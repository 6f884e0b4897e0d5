// Keyboard and gamepad dismissal of a play tooltip: Enter, Space, Escape or gamepad A / B
// press the tooltip's dismiss button (the same path as a click). Keys count only after the
// tooltip has been up for `minimumShowSeconds` of real time, so a key that was being tapped
// for flying when the tooltip appeared does not close it unread.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class TooltipKeys : public Component {
 public:
  Ref<SceneObject> button;  // the dismiss button
  float minimumShowSeconds = 0.4f;

  void Start() override;
  void Update() override;

 private:
  double shownAt_ = 0.0;
};

}  // namespace rk::game
