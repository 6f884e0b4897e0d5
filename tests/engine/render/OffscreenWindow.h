// A hidden window on SDL's dummy video driver with the software renderer, for tests that
// draw and read the pixels back.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/SdlWindow.h"

namespace rk {

class OffscreenWindow {
 public:
  OffscreenWindow(int w, int h) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    WindowOptions o;
    o.width = w;
    o.height = h;
    o.hidden = true;
    o.software = true;
    std::string error;
    window_ = SdlWindow::Open(o, &error);
    EXPECT_NE(window_, nullptr) << error;
  }
  bool Ok() const { return window_ != nullptr; }
  SdlRenderer& renderer() { return window_->renderer(); }
  void Resize(int w, int h) { SDL_SetWindowSize(window_->handle(), w, h); }

 private:
  std::unique_ptr<SdlWindow> window_;
};

}  // namespace rk
