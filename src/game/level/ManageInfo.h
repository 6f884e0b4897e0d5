// The main menu's info dialog: hidden at (-9999, -9999) until opened at (0, 0).
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class ManageInfo : public rk::Component {
 public:
  Vec2 gone{-9999, -9999};

  void Start() override;
  void OpenInfoDialog();
  void CloseInfoDialog();
};

}  // namespace rk::game
