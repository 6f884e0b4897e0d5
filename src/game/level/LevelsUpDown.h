// Pages through the catalogue ("Levels" carries all level buttons, 21 to a page, pages 98.4
// units apart in its parent's space): the menu opens on the page of the next level to play;
// `MoveLevels(+1)` shows the previous page and `MoveLevels(-1)` the next, in ten steps, up to
// the page of the furthest progress. PageUp / PageDown, the mouse wheel and the gamepad
// shoulder buttons page too.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::game {

class GameStatus;

class LevelsUpDown : public rk::Component {
 public:
  static constexpr int kLevelsPerPage = 21;
  static constexpr float kPageWidth = 98.4f;

  Ref<SceneObject> allLevels;  // not read by the logic
  int moveI = 0;
  float xMove = 1;
  std::vector<float> moveList;
  int pageShown = 1;
  Ref<GameStatus> gsX;
  bool busyScrolling = false;

  void Start() override;
  void Update() override;
  void UpdatePage();
  void MoveLevels(float xDirection);
  void MoveStep();
  // The page of the furthest progress: (completed levels / 21) + 1.
  int LastPage() const;
};

}  // namespace rk::game
