/*
 * Creates an SDL renderer for a window, trying the wanted kind first and software if that yields
 * nothing. The reason for a failed attempt is kept until the end so that it can go into the note.
 */
#include "engine/render/RendererChoice.h"

#include <SDL.h>

#include <cstring>

namespace rk {
namespace {

// Returns the index that SDL_CreateRenderer expects. SDL reads -1 as a free choice of driver, so
// the caller must catch -1 when a particular one was wanted.
int DriverIndex(const char* name) {
  const int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

SDL_Renderer* Software(SDL_Window* window) {
  // The hint must be set before the renderer is created.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

std::string NameOf(SDL_Renderer* r) {
  SDL_RendererInfo info;
  return r && SDL_GetRendererInfo(r, &info) == 0 ? info.name : "none";
}

}  // namespace

SDL_Renderer* CreateRendererFor(SDL_Window* window, const std::string& wanted, bool vsync,
                                std::string* note) {
  SDL_Renderer* r = nullptr;
  std::string why;
  if (wanted != "software") {
    const Uint32 flags =
        SDL_RENDERER_ACCELERATED | (vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : Uint32{0});
    int index = -1;
    if (wanted == "gl") {
      index = DriverIndex("opengl");
      if (index < 0) index = DriverIndex("opengles2");
    }
    if (wanted == "gl" && index < 0) {
      why = "no OpenGL driver in this SDL";
    } else {
      r = SDL_CreateRenderer(window, index, flags);
      // The error text is copied at once, since later SDL calls may replace it.
      if (!r) why = SDL_GetError();
    }
  }
  if (!r) r = Software(window);
  if (note) {
    *note = "Renderer: " + NameOf(r);
    if (!why.empty()) *note += " (" + wanted + " unavailable: " + why + ")";
  }
  return r;
}

}  // namespace rk
