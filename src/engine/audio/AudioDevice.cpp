/*
 * Drives the mixer in one of two ways. With a sound card, SDL pulls samples through Callback on
 * its own thread; without one, Pump pushes the voices on by the real time that has passed.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <vector>

namespace rk {

void NullAudioDevice::Pump(double realSeconds) {
  if (realSeconds <= 0) return;
  // At 44100 Hz a 0.0167 s frame is 736.47 frames: 736 are advanced and 0.47 waits for the next
  // pump, so rounding never slows the clips.
  carry_ += realSeconds * mixer_.OutputRate();
  auto frames = static_cast<int>(carry_);
  carry_ -= frames;
  // Nothing listens: the voices only move on in real time, as a playing device would take them.
  mixer_.Advance(frames);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = mixer.OutputRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // The final 0 allows no format changes: SDL converts if the hardware differs, so Callback can
  // rely on stereo floats at the mixer's rate.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused, so callbacks start only here.
  SDL_PauseAudioDevice(id, 0);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(mixer, id));
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* user, unsigned char* stream, int len) {
  auto* mixer = static_cast<Mixer*>(user);
  // A stereo frame takes 8 bytes, so 8192 bytes are 1024 frames.
  const int frames = len / static_cast<int>(2 * sizeof(float));
  mixer->Mix(std::span(reinterpret_cast<float*>(stream), static_cast<std::size_t>(2 * frames)),
             frames);
}

}  // namespace rk
