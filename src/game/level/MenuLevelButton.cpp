/*
 * Draws one level's state on its menu button and loads the level's scene on a press. Start polls
 * through CheckGameStatus until the game state is loaded; Refresh then looks the level name up in
 * the available and completed lists and sets the texts, their colours and whether the button can
 * be pressed. StartLevel tests availability again for itself.
 */
#include "game/level/MenuLevelButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/GameStatus.h"

namespace rk::game {
namespace {

GameStatus* State(const Component& c) {
  SceneObject* o = c.Find("GameStatus");
  return o ? o->Get<GameStatus>() : nullptr;
}

// Gives the position of the first match, or -1 when the name is not in the list.
int IndexOf(const std::vector<std::string>& list, const std::string& name) {
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SetChildText(SceneObject& root, const char* child, const std::string& s, Color color) {
  SceneObject* o = root.FindChild(child);
  if (Text* t = o ? o->Get<Text>() : nullptr) {
    t->text = s;
    t->color = color;
  }
}

}  // namespace

void MenuLevelButton::Start() {
  CheckGameStatus();
}

void MenuLevelButton::CheckGameStatus() {
  GameStatus* gs = State(*this);
  if (!gs || !gs->isLoaded) {
    // Each failed check schedules just the next one, so polling stops by itself once Refresh has
    // run.
    Schedule("CheckGameStatus", 0.05f);  // the game state loads in its own start step
    return;
  }
  Refresh();
}

void MenuLevelButton::Refresh() {
  GameStatus* gs = State(*this);
  const int available = gs ? IndexOf(gs->levelsAvailable, levelName) : -1;
  const int completed = gs ? IndexOf(gs->levelsCompleted, levelName) : -1;
  const bool open = available >= 0;
  std::string state = "locked";
  if (completed >= 0 && available < static_cast<int>(gs->bestTime.size())) {
    // The time is taken from the level's position in levelsAvailable, not in levelsCompleted: with
    // {"A01", "A02"} available, A02 reads entry 1. A time of 83.6 shows as "best 84s".
    state =
        "best " + std::to_string(static_cast<int>(std::nearbyint(gs->bestTime[available]))) + "s";
  } else if (open) {
    state = "NEW";
  }
  const Color white{1, 1, 1, 1}, grey{0.45f, 0.45f, 0.5f, 1};
  SetChildText(object(), "Label", levelName + "  " + levelTitle, open ? white : grey);
  SetChildText(
      object(), "State", state,
      completed >= 0 ? Color{1, 0.85f, 0.3f, 1} : (open ? Color{0.36f, 1, 0.63f, 1} : grey));
  if (Button* b = object().Get<Button>()) b->interactable = open;
}

void MenuLevelButton::StartLevel() {
  GameStatus* gs = State(*this);
  // This is a registered operation and can be called without the button, so a locked level is
  // refused here too.
  if (!gs || !gs->isLoaded || IndexOf(gs->levelsAvailable, levelName) < 0) return;
  game().scenes().LoadSceneInBackground(levelName, true);
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::MenuLevelButton, [](rk::TypeBuilder<rk::game::MenuLevelButton>& t) {
  using rk::game::MenuLevelButton;
  t.Field("levelName", &MenuLevelButton::levelName);
  t.Field("levelTitle", &MenuLevelButton::levelTitle);
  t.Operation("CheckGameStatus", &MenuLevelButton::CheckGameStatus);
  t.Operation("StartLevel", &MenuLevelButton::StartLevel);
});
