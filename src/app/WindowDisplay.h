// The window behind the game's DisplayControl: fullscreen and vsync switch the SDL window,
// and the windowed size is tracked every frame so that it is remembered even when the run
// ends in fullscreen.
#pragma once

#include "engine/render/DisplayControl.h"
#include "engine/render/SdlWindow.h"

namespace rk::app {

class WindowDisplay : public DisplayControl {
 public:
  explicit WindowDisplay(SdlWindow& window) : window_(window) { Track(); }

  bool Fullscreen() const override { return window_.Fullscreen(); }
  void SetFullscreen(bool on) override {
    Track();
    window_.SetFullscreen(on);
  }
  bool Vsync() const override { return window_.Vsync(); }
  void SetVsync(bool on) override { window_.SetVsync(on); }
  Vec2 WindowedSize() const override { return windowed_; }

  // Remembers the size while the window is not fullscreen.
  void Track() {
    if (!window_.Fullscreen()) windowed_ = window_.WindowedSize();
  }

 private:
  SdlWindow& window_;
  Vec2 windowed_;
};

}  // namespace rk::app
