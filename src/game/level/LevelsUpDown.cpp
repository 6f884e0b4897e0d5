/*
 * Slides the level list sideways by whole pages and picks the page to open on. Start hands over to
 * UpdatePage, which retries until the game state is loaded and then jumps to the last page
 * reached. From then on Update turns input into MoveLevels calls, and each accepted call queues a
 * run of MoveStep calls that share moveI, xMove and busyScrolling.
 */
#include "game/level/LevelsUpDown.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "game/level/MenuLookup.h"

namespace rk::game {

void LevelsUpDown::Start() {
  // The steps add up to 98.4, the same as kPageWidth; with any other sum the pages would drift
  // further out of place on each scroll.
  moveList = {1, 2, 5, 10, 15, 17.7f, 17.7f, 15, 10, 5};
  gsX = Ref<GameStatus>(menu::FindGameStatus(*this));
  UpdatePage();
}

int LevelsUpDown::LastPage() const {
  // Integer division: 20 completed levels still give page 1, 21 give page 2.
  return gsX ? static_cast<int>(gsX->levelsCompleted.size()) / kLevelsPerPage + 1 : 1;
}

void LevelsUpDown::UpdatePage() {
  if (!gsX) gsX = Ref<GameStatus>(menu::FindGameStatus(*this));
  if (!gsX || !gsX->isLoaded) {
    Schedule("UpdatePage", 0.02f);
    return;
  }
  pageShown = LastPage();
  Vec3 p = transform().localPosition();
  // The shift is relative, so the object must still stand at page 1 here; opening on page 3 moves
  // it 2 * 98.4 = 196.8 units to the left.
  p.x -= kPageWidth * static_cast<float>(pageShown - 1);
  transform().SetLocalPosition(p);
}

void LevelsUpDown::Update() {
  const InputState& in = game().input();
  const float wheel = in.MouseWheel();
  if (in.GetKeyDown("PageUp") || in.GetKeyDown("Gamepad Leftshoulder") || wheel > 0) {
    MoveLevels(1);
  } else if (in.GetKeyDown("PageDown") || in.GetKeyDown("Gamepad Rightshoulder") || wheel < 0) {
    MoveLevels(-1);
  }
}

void LevelsUpDown::MoveLevels(float xDirection) {
  // The request goes to the pager on "Levels" (page buttons may carry their own copy).
  SceneObject* levels = Find("Levels");
  LevelsUpDown* pager = levels ? levels->Get<LevelsUpDown>() : this;
  if (pager == nullptr) pager = this;
  if (pager != this) {
    pager->MoveLevels(xDirection);
    return;
  }
  if (busyScrolling || !gsX || !gsX->isLoaded) return;
  if (xDirection > 0 && pageShown <= 1) return;
  if (xDirection < 0 && pageShown >= LastPage()) return;
  // Held until the last MoveStep, so a second request cannot reset moveI halfway and leave the
  // list between two pages.
  busyScrolling = true;
  xMove = xDirection > 0 ? 1.0f : -1.0f;
  pageShown += xDirection > 0 ? -1 : 1;
  moveI = 0;
  for (int i = 0; i < static_cast<int>(moveList.size()); ++i) {
    Schedule("MoveStep", 0.016667f * static_cast<float>(i + 1));
  }
}

void LevelsUpDown::MoveStep() {
  if (moveI < static_cast<int>(moveList.size())) {
    Vec3 p = transform().localPosition();
    p.x += xMove * moveList[static_cast<size_t>(moveI)];
    transform().SetLocalPosition(p);
  }
  ++moveI;
  if (moveI >= static_cast<int>(moveList.size())) busyScrolling = false;
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::LevelsUpDown, [](rk::TypeBuilder<rk::game::LevelsUpDown>& t) {
  using L = rk::game::LevelsUpDown;
  t.Field("allLevels", &L::allLevels);
  t.Field("pageShown", &L::pageShown);
  t.Field("busyScrolling", &L::busyScrolling);
  t.Operation("UpdatePage", &L::UpdatePage);
  t.Operation("MoveLevels", &L::MoveLevels);
  t.Operation("MoveStep", &L::MoveStep);
});
