// The window of the drawn benchmarks: hidden, software renderer, no vsync; SDL's offscreen
// video driver when there is no display. Null (and the benchmark skipped) if it cannot open.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/SdlWindow.h"

inline std::unique_ptr<rk::SdlWindow> OpenBenchWindow(benchmark::State& state, int width,
                                                      int height) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  rk::WindowOptions wo;
  wo.width = width;
  wo.height = height;
  wo.hidden = true;
  wo.software = true;
  wo.vsync = false;
  std::string error;
  std::unique_ptr<rk::SdlWindow> window = rk::SdlWindow::Open(wo, &error);
  if (!window) state.SkipWithError(error.c_str());
  return window;
}
