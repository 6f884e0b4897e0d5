#pragma once
// Keyboard and gamepad control of the buttons on screen, for one scene (put it on any object):
// Tab / Shift+Tab step through the active buttons in reading order, the arrow keys, the d-pad
// and the left stick move to the nearest button in that direction, Enter, keypad Enter or
// gamepad A press the focused button (the same path as a click), Escape or gamepad B press the
// cancel button of the focus group in front (see FocusGroup), after every Update of the frame
// has run (so other Escape handlers still see the dialog open and leave the key to it). The focused
// button shows its highlighted colour and a ring; nothing is focused until a navigation key is
// used, and the focus is dropped when its button stops being active (a page scrolled, a dialog
// closed).
#include "engine/core/Component.h"

namespace rk {

class Button;

class FocusNavigation : public Component {
 public:
  Color ringColor{0.45f, 0.95f, 1.0f, 1.0f};
  float ringWidth = 6.0f;    // reference units
  float ringMargin = 10.0f;  // reference units around the button's area
  bool arrowKeys = true;     // false: arrows stay free (e.g. for paging)

  void Update() override;
  void PostUpdate() override;
  void OnDisable() override;

  Button* Focused() const;
  void Focus(Button* b);

 private:
  enum class Dir { None, Up, Down, Left, Right };
  Dir ReadDirection();
  void Move(Dir dir);
  void Step(int delta);
  void ShowRing();
  void HideRing();

  Ref<Component> focused_;
  Ref<SceneObject> ring_;
  bool stickHeld_ = false;
  bool cancelPending_ = false;
  static constexpr int kCheckFrames = 12;
  int framesSinceCheck_ = 0;
};

}  // namespace rk
