#pragma once
// One input happening in engine terms, translated from an SDL event. Pointers: id 0 is the
// mouse (left button), touches get ids from 1 in the order fingers go down.
#include <string>

#include "engine/core/Math.h"

namespace rk {

struct InputEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    MouseButtonDown,  // `button` 0 left, 1 right, 2 middle
    MouseButtonUp,
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,  // mouse wheel: `value` notches, positive away from the user (up)
    Axis,   // gamepad stick: `axis` name and `value` in -1..1 (y up)
    FocusLost,
    FocusGained,
    Resized,
    Quit,
  };
  Kind kind = Kind::KeyDown;
  std::string key;  // key name, e.g. "Escape", "Left Shift", "A", "Gamepad A"
  int pointer = 0;  // pointer id
  int button = 0;   // mouse button
  Vec2 position;    // window pixels, origin top left
  std::string axis;
  float value = 0;
};

}  // namespace rk
