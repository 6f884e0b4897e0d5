// A main-menu button that starts one level: once the game state is loaded it shows the
// level as available (with its best time once completed) or locked, and its press loads the
// level scene when the level is available. A simple stand-in for the level catalogue.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace rk::game {

class MenuLevelButton : public rk::Component {
 public:
  std::string levelName;  // scene name, e.g. "A01"
  std::string levelTitle;

  void Start() override;
  void CheckGameStatus();
  void StartLevel();

 private:
  void Refresh();
};

}  // namespace rk::game
