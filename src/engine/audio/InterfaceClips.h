#pragma once
// Interface sounds synthesised at start-up: "dialogOpen" (a soft rise), "dialogClose" (the
// matching fall), "tick" (a countdown step) and "chime" (a small bell for each completion step;
// play it at rising pitches for a scale).
#include "engine/audio/AudioClip.h"

namespace rk::interface_clips {

AudioClip DialogOpen(int rate);
AudioClip DialogClose(int rate);
AudioClip Tick(int rate);
AudioClip Chime(int rate);

}  // namespace rk::interface_clips
