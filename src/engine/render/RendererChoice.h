#pragma once
// Picks the SDL_Renderer of a window: "gl" asks for SDL's OpenGL driver, "auto" for the
// first accelerated driver the device has, "software" for SDL's software renderer; when
// the wanted driver cannot be made the window falls back to software. The software renderer
// shows the window surface directly (no GL texture in between, which would cost a full
// upload and draw per frame). `note` gets the line to log: the driver taken and, on a
// fallback, why.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace rk {

SDL_Renderer* CreateRendererFor(SDL_Window* window, const std::string& wanted, bool vsync,
                                std::string* note);

}  // namespace rk
