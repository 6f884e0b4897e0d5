#pragma once
// Device vibration: SDL haptics (rumble) where a device supports it, otherwise a log line.
#include "platform/LogSink.h"

struct _SDL_Haptic;

namespace rk {

class Vibration {
 public:
  explicit Vibration(LogSink log = {}) : log_(std::move(log)) {}
  ~Vibration();
  Vibration(const Vibration&) = delete;
  Vibration& operator=(const Vibration&) = delete;

  // Opens the first haptic device when `useHardware` (SDL's haptic subsystem is started
  // here); headless runs pass false and only log.
  void Initialize(bool useHardware);
  void Vibrate(int milliseconds);
  int Count() const { return count_; }
  bool HasHardware() const { return haptic_ != nullptr; }

 private:
  LogSink log_;
  _SDL_Haptic* haptic_ = nullptr;
  bool initialized_ = false;
  bool subsystem_ = false;
  int count_ = 0;
};

}  // namespace rk
