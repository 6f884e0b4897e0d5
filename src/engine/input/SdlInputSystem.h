#pragma once
// Polls SDL's events at the start of each frame and writes the game's InputState: keys,
// the mouse (touch 0), touches, gamepad sticks as axis sources, window focus and quit.
// A press and release that arrive in the same frame are split over two frames so that no
// tap is lost. F11 toggles fullscreen.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/SdlEventTranslator.h"

namespace rk {

class SdlInputSystem : public EngineSystem {
 public:
  // `toggleFullscreen` runs on F11 (may be empty).
  explicit SdlInputSystem(std::function<void()> toggleFullscreen = {});
  ~SdlInputSystem() override;
  void BeginFrame(Game& game) override;

  // Applies one translated event (public for tests).
  void Apply(Game& game, const InputEvent& e);

 private:
  SdlEventTranslator translator_;
  std::function<void()> toggleFullscreen_;
  std::vector<InputEvent> deferred_;   // releases held back to the next frame
  std::vector<std::string> downKeys_;  // keys that went down this frame
  bool mouseDownThisFrame_ = false;
  std::vector<int> touchesDown_;
  bool sdlStarted_ = false;
};

}  // namespace rk
