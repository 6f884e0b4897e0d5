#pragma once
// The game window and its SDL_Renderer: resizable, F11 toggles desktop fullscreen, vsync on
// request. For screenshots it can be hidden and use the software renderer, which works
// under xvfb and SDL's offscreen/dummy video drivers.
#include <memory>
#include <string>

#include "engine/core/Math.h"

#include "engine/render/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace rk {

struct WindowOptions {
  std::string title = "Rocket";
  int width = 1280;
  int height = 640;
  bool vsync = true;
  bool fullscreen = false;        // desktop fullscreen
  bool hidden = false;            // screenshots
  bool software = false;          // force SDL's software renderer
  std::string renderer = "auto";  // software | gl | auto (see RendererChoice.h)
  std::string fontFolder = "/usr/share/fonts/truetype/dejavu";
};

class SdlWindow {
 public:
  // Initialises SDL video; null (with `error` set) when no window can be made.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SdlRenderer& renderer() { return *renderer_; }
  SDL_Window* handle() { return window_; }
  void ToggleFullscreen();
  bool Fullscreen() const;
  void SetFullscreen(bool on);
  void SetVsync(bool on);
  bool Vsync() const { return vsync_; }
  // "Renderer: <driver>", with the reason when the wanted driver could not be made.
  const std::string& RendererNote() const { return rendererNote_; }
  // The size in pixels of the window while it is not fullscreen.
  Vec2 WindowedSize() const;

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  bool vsync_ = false;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::string rendererNote_;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace rk
