#pragma once
// The windowed and screenshot modes of the rocket executable (presentation side):
//   RunWindow: a resizable window at 60 frames per second with vsync, F11 fullscreen,
//     real time, sound, SDL input and the desktop platform services.
//   RunScreenshot: N frames on the virtual 1/60 s clock into a hidden window with the
//     software renderer (works under xvfb-run and SDL's offscreen/dummy drivers; with no
//     display it picks the offscreen driver itself), then the last frame as a PNG.
#include "CommandLine.h"

namespace rk::app {

int RunWindow(const AppOptions& o);
int RunScreenshot(const AppOptions& o);

}  // namespace rk::app
