// Pure input state for one frame: keys by name, mouse, touches, named axes. The SDL feeder
// and the test harness write it; game code only reads it. Per-frame edges (key down/up,
// button down/up, ended touches) are cleared by EndFrame after each frame.
//
// Key names (case-insensitive): "A".."Z", "0".."9", "Space", "Escape", "Return", "Tab",
// "Backspace", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt",
// "Right Alt", "Up", "Down", "Left", "Right", "F1".."F12", ...  (SDL's key names).
// Axes: "Horizontal"/"Vertical" from the arrow keys, "Horizontal2"/"Vertical2" from
// A/D and W/S; axis sources (on-screen joystick, gamepad sticks) add to them, clamped to
// -1..1. The mouse acts as touch 0 (one touch at most from the mouse).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/StringHash.h"

namespace rk {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded };

struct Touch {
  int id = 0;
  Vec2 position;  // screen pixels, origin top-left
  TouchPhase phase = TouchPhase::kBegan;
};

class InputState {
 public:
  InputState();

  // ---- reading ----
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;  // went down this frame
  bool GetKeyUp(std::string_view name) const;    // went up this frame
  bool AnyKeyDown() const;
  // The names (lower case) of the keys that went down this frame.
  void KeysDown(std::vector<std::string>* out) const;

  Vec2 MousePosition() const { return mousePosition_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;

  // Mouse-wheel notches turned this frame (positive: up, away from the user).
  float MouseWheel() const { return wheel_; }

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  float GetAxis(std::string_view axis) const;

  // How gamepad sticks are read (the SDL feeder applies it): dead zone 0..0.9 of full
  // deflection, sensitivity scales what is left.
  struct StickShaping {
    float deadZone = 0.15f;
    float sensitivity = 1.0f;
  };
  const StickShaping& stickShaping() const { return stickShaping_; }
  void SetStickShaping(StickShaping s) { stickShaping_ = s; }

  // ---- writing (SDL feeder, test harness) ----
  void SetKey(std::string_view name, bool down);
  void SetMousePosition(Vec2 p);
  void SetMouseButton(int button, bool down);
  void AddMouseWheel(float notches) { wheel_ += notches; }
  // Touches other than the mouse's (ids >= 1).
  void TouchDown(int id, Vec2 p);
  void TouchMove(int id, Vec2 p);
  void TouchUp(int id);
  // A named source feeding an axis, e.g. ("Horizontal", "joystick", 0.5). 0 removes it.
  void SetAxisSource(std::string_view axis, std::string_view source, float value);
  // The named axes stop reading the arrow keys and WASD (a bindings layer then feeds them as
  // an axis source instead).
  void RemoveAxisKeys() { axisKeys_.clear(); }
  // Releases everything that is held (focus loss).
  void ReleaseAll();
  // Clears this frame's edges; ended touches disappear, others become stationary.
  void EndFrame();
  // Forgets this frame's key, button and wheel edges (held keys stay held): a layer that took
  // them, such as a full-screen overlay, keeps them from the game.
  void ClearEdges();

 private:
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  static std::string Normalize(std::string_view name);
  // Lower-cases into a fixed buffer (names are short); no allocation on reads.
  struct LowerName {
    char buf[48];
    size_t len = 0;
    explicit LowerName(std::string_view name);
    std::string_view view() const { return {buf, len}; }
  };
  const KeyState* FindKey(std::string_view name) const;
  void SetTouch(int id, Vec2 p, TouchPhase phase);

  StringMap<KeyState> keys_;
  KeyState mouseButtons_[5];
  Vec2 mousePosition_;
  float wheel_ = 0;
  std::vector<Touch> touches_;
  StringMap<StringMap<float>> axisSources_;
  struct AxisKeys {
    std::string negative, positive;
  };
  StringMap<AxisKeys> axisKeys_;
  StickShaping stickShaping_;
};

}  // namespace rk
