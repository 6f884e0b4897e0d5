// A layer drawn over the whole game by a service outside the scene (a desktop stand-in for
// system UI such as a full-screen advertisement). While it blocks, the game's UI gets no
// pointers, and automation (`report.ui`, scripted presses) sees and presses its buttons
// instead of the scene's. Installed as a Game service by whoever draws the layer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiAutomation.h"

namespace rk {

class UiOverlay {
 public:
  virtual ~UiOverlay() = default;
  virtual bool Blocking() const = 0;
  // True when the layer covers the game completely (its texts are then all a player sees).
  virtual bool Opaque() const = 0;
  virtual std::vector<VisibleText> Texts() const = 0;
  virtual std::vector<std::string> Buttons() const = 0;
  // Presses one of `Buttons()` by name; false when there is none of that name.
  virtual bool Press(std::string_view name) = 0;
};

}  // namespace rk
