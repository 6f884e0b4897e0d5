/*
 * Opens a window in a fixed order: SDL subsystems, window, SDL renderer, then the SdlRenderer that
 * draws through it. The destructor undoes these steps in reverse and copes with a half-built
 * object, so Open can simply return null when a step fails. Later calls pass fullscreen and vsync
 * changes on to SDL.
 */
#include "engine/render/SdlWindow.h"

#include <SDL.h>

#include "engine/render/RendererChoice.h"

namespace rk {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // From here on, returning null destroys w, which frees what was made and quits the subsystems;
  // the error text is copied before that.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  // No high-DPI backbuffer: mouse and touch coordinates then match renderer pixels.
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w->window_) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  w->sdlRenderer_ = CreateRendererFor(w->window_, options.software ? "software" : options.renderer,
                                      options.vsync && !options.software, &w->rendererNote_);
  if (!w->sdlRenderer_) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info;
  // Records what the driver reports rather than what was asked for, since a renderer may come up
  // without vsync.
  w->vsync_ = SDL_GetRendererInfo(w->sdlRenderer_, &info) == 0 &&
              (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_, options.fontFolder);
  return w;
}

SdlWindow::~SdlWindow() {
  renderer_.reset();  // glyph textures go before their renderer
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::ToggleFullscreen() {
  SetFullscreen(!Fullscreen());
}

bool SdlWindow::Fullscreen() const {
  // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen gives true.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::SetVsync(bool on) {
  if (SDL_RenderSetVSync(sdlRenderer_, on ? 1 : 0) == 0) vsync_ = on;
}

Vec2 SdlWindow::WindowedSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace rk
