// What a player can see and press on the user interface, for headless runs, checks and bug
// reports: the visible texts, the active buttons, and a press that takes the same path as a
// click (press, release and click bindings of the button).
//
// While a blocking overlay is up (UiOverlay), its texts come after the scene's, or alone when
// it covers the game; its buttons replace the scene's for pressing.
//
// A text is visible when its object is active, its text is not empty, its colour is not fully
// transparent and it lies inside its canvas's view (a hidden element moved far away is not).
// A button is active when its object is active, it is enabled and interactable, its centre
// lies inside its canvas's view and its colour is not fully transparent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rk {

class Game;
class Button;

struct VisibleText {
  std::string object;
  std::string text;
};

namespace ui_automation {

std::vector<VisibleText> VisibleTexts(Game& game);
// Whether this button counts as active (see above).
bool IsActive(const Button& button);
// Active buttons in creation order.
std::vector<Button*> ActiveButtons(Game& game);
// The names a player can press now: the buttons of a blocking overlay (see UiOverlay) while
// one is up, else the active buttons' object names.
std::vector<std::string> PressableNames(Game& game);
// Presses what `PressableNames` lists under that name; false when nothing of that name is
// pressable now.
bool PressByName(Game& game, std::string_view name);
// The first active button with this object name, or nullptr.
Button* FindActiveButton(Game& game, std::string_view objectName);
// Presses and releases the button at its centre: its press, release and click bindings run.
void Press(Button& button);

}  // namespace ui_automation
}  // namespace rk
