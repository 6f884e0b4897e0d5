#pragma once
// Marks a panel or dialog for keyboard and gamepad navigation (see FocusNavigation): while
// any button inside it is active, focus stays among the buttons of the group with the highest
// `priority` (buttons outside every group have priority 0), and Escape or gamepad B presses
// the group's `cancelButton` (the name of a button object inside the group), if it is active.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rk {

class Button;
class Game;

class FocusGroup : public Component {
 public:
  int priority = 10;
  std::string cancelButton;

  // The active cancel button inside the group, or nullptr.
  Button* ActiveCancelButton() const;
  // The group a button belongs to (nearest ancestor with a FocusGroup, itself included).
  static FocusGroup* Of(const SceneObject& obj);
  // The active buttons of the front-most group (all active buttons when no group has any).
  static std::vector<Button*> FrontButtons(Game& game);
  // The active cancel button of the front-most group, or nullptr: what Escape presses. Other
  // Escape handlers (quitting) leave the key to it when there is one.
  static Button* FrontCancelButton(Game& game);
};

}  // namespace rk
