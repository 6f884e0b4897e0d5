#pragma once
// Device vibration: SDL haptics (rumble) where a device supports it, otherwise a log line.
#include "platform/LogSink.h"

struct _SDL_Haptic;

namespace rk {

class Vibration {
 public:
  // `useHardware` opens SDL haptics on Initialize; headless runs and tests pass false.
  explicit Vibration(bool useHardware = false, LogSink log = {})
      : log_(std::move(log)), useHardware_(useHardware) {}
  ~Vibration();
  Vibration(const Vibration&) = delete;
  Vibration& operator=(const Vibration&) = delete;

  // Opens the first haptic device (starting SDL's haptic subsystem) when allowed.
  void Initialize();
  void Vibrate(int milliseconds);
  int Count() const { return count_; }
  bool HasHardware() const { return haptic_ != nullptr; }
  bool IsInitialized() const { return initialized_; }

 private:
  LogSink log_;
  bool useHardware_;
  _SDL_Haptic* haptic_ = nullptr;
  bool initialized_ = false;
  bool subsystem_ = false;
  int count_ = 0;
};

}  // namespace rk
