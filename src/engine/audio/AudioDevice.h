#pragma once
// Where the mixer's output goes: a sound card through SDL, or nowhere (headless and tests).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace rk {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Called once per frame with the real frame time. The null device pulls that many frames
  // through the mixer so that clips end in headless runs as they would with sound.
  virtual void Pump(double realSeconds) = 0;
  virtual bool IsReal() const = 0;
};

class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(Mixer& mixer) : mixer_(mixer) {}
  void Pump(double realSeconds) override;
  bool IsReal() const override { return false; }

 private:
  Mixer& mixer_;
  double carry_ = 0.0;  // fractional frames left over from earlier pumps
};

class SdlAudioDevice final : public AudioDevice {
 public:
  // Opens the default output device feeding `mixer`; returns null (with `error` set) when
  // no device can be opened, so the caller can fall back to the null device.
  static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, std::string* error);
  ~SdlAudioDevice() override;
  void Pump(double) override {}
  bool IsReal() const override { return true; }

 private:
  SdlAudioDevice(Mixer& mixer, unsigned device) : mixer_(mixer), device_(device) {}
  static void Callback(void* user, unsigned char* stream, int len);
  Mixer& mixer_;
  unsigned device_;
};

}  // namespace rk
