// The window as game code may change it: fullscreen, vsync and the windowed size. The
// window build provides one as a Game service; headless runs and tests have none (or a
// stand-in), so callers skip the step when the service is missing.
#pragma once

#include "engine/core/Math.h"

namespace rk {

class DisplayControl {
 public:
  virtual ~DisplayControl() = default;
  virtual bool Fullscreen() const = 0;
  virtual void SetFullscreen(bool on) = 0;
  virtual bool Vsync() const = 0;
  virtual void SetVsync(bool on) = 0;
  // The window's size in pixels while it is not fullscreen.
  virtual Vec2 WindowedSize() const = 0;
};

}  // namespace rk
