#pragma once
// Translates SDL events into InputEvents: keys by SDL's key names, the mouse as pointer 0
// (and mouse buttons), real touches as pointers 1.., game controllers with hot-plug (left
// stick "Horizontal"/"Vertical", right stick "Horizontal2"/"Vertical2", d-pad as the left
// stick, buttons as keys "Gamepad A", ...), focus, resize and quit. Synthetic mouse events
// that SDL makes from touches are dropped, so one finger is never counted twice.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;
struct _SDL_GameController;

namespace rk {

class SdlEventTranslator {
 public:
  SdlEventTranslator() = default;
  ~SdlEventTranslator();
  SdlEventTranslator(const SdlEventTranslator&) = delete;
  SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

  // Window size in pixels, for touch coordinates (SDL reports them normalised).
  void SetWindowSize(int w, int h) { w_ = w, h_ = h; }
  // Appends the events `e` stands for to `out`.
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
  int OpenControllers() const { return static_cast<int>(controllers_.size()); }

  static constexpr float kStickDeadZone = 0.15f;
  // A raw stick or trigger value through a dead zone (values inside it read 0, the rest is
  // rescaled to start from 0 at its edge) and a sensitivity (scales the result, clamped).
  static float StickValue(std::int16_t raw, float deadZone = kStickDeadZone,
                          float sensitivity = 1.0f);
  // The player's dead zone (0..0.9) and stick sensitivity for the sticks that follow.
  void SetStickShaping(float deadZone, float sensitivity) {
    deadZone_ = deadZone;
    sensitivity_ = sensitivity;
  }

 private:
  void Axis(std::vector<InputEvent>& out, const char* name, float value);
  int TouchId(std::int64_t finger, bool create);

  int w_ = 1280, h_ = 640;
  float deadZone_ = kStickDeadZone;
  float sensitivity_ = 1.0f;
  std::map<std::int64_t, int> fingers_;
  int nextFinger_ = 1;
  std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
  std::map<std::string, float> dpad_;
};

}  // namespace rk
