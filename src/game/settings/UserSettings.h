// The player's own settings that the save file has no room for: volumes, gamepad feel,
// window and vsync, reduced flashing, the simulated advertisements and the control
// bindings. They live in the settings file beside the save (see SettingsFile).
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace rk::game {

// Two keyboard keys and two gamepad inputs per action; an empty text is an unused slot.
struct ActionBinding {
  std::array<std::string, 2> keys;
  std::array<std::string, 2> gamepad;
  bool operator==(const ActionBinding&) const = default;
};

struct UserSettings {
  // Volumes in percent (0-100). Master scales effects and music; the sound flag of the game
  // state still switches everything off.
  int masterVolume = 100;
  int effectsVolume = 100;
  int musicVolume = 100;
  // Gamepad sticks: deflections inside the dead zone (percent of full) read as 0; the
  // sensitivity (percent, 50-200) scales what is left.
  int stickDeadZone = 15;
  int stickSensitivity = 100;
  bool fullscreen = false;
  int windowWidth = 1280;
  int windowHeight = 640;
  bool vsync = true;
  // Explosions, flashes and screen effects at lower intensity.
  bool reducedFlashing = false;
  // The desktop stand-in for advertisements; off hides them entirely.
  bool simulatedAds = true;
  // The points of progress (completed levels) at which the desktop review dialog has been
  // shown: it appears once at each.
  std::vector<int> reviewPromptsShown;
  // By action name; actions missing here use their defaults.
  std::map<std::string, ActionBinding> bindings;

  bool operator==(const UserSettings&) const = default;
};

// Ranges that loading and the panel keep values in.
struct SettingsLimits {
  static constexpr int kMinWindowWidth = 640, kMaxWindowWidth = 7680;
  static constexpr int kMinWindowHeight = 360, kMaxWindowHeight = 4320;
  static constexpr int kMaxDeadZone = 60;
  static constexpr int kMinSensitivity = 50, kMaxSensitivity = 200;
};

}  // namespace rk::game
