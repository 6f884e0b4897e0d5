/*
 * Plays rumble on the first haptic device and writes a log line instead when there is none or
 * playing fails.
 */
#include "platform/Vibration.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace rk {

Vibration::~Vibration() {
  // The device must be closed before the subsystem it belongs to.
  if (haptic_) SDL_HapticClose(haptic_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Vibration::Initialize() {
  if (initialized_) return;
  // Set before any attempt, so a failed start is not retried.
  initialized_ = true;
  if (!useHardware_) return;
  subsystem_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
  if (subsystem_ && SDL_NumHaptics() > 0) {
    haptic_ = SDL_HapticOpen(0);
    if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
      SDL_HapticClose(haptic_);
      haptic_ = nullptr;
    }
  }
}

void Vibration::Vibrate(int milliseconds) {
  // A negative length becomes 0 and 9000 becomes 5000.
  const int ms = std::clamp(milliseconds, 0, 5000);
  ++count_;
  if (haptic_ && SDL_HapticRumblePlay(haptic_, 0.75f, static_cast<Uint32>(ms)) == 0) return;
  if (log_) log_("Vibrate " + std::to_string(ms) + " ms");
}

}  // namespace rk
