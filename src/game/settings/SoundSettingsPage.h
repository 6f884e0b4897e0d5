// The sound page of the settings panel: master, effects and music volume (0-100 %) as
// sliders with their figures and -/+ buttons (steps of 10). A change is heard at once and
// written to the settings file half a second after the last change (or when the panel closes).
#pragma once

#include "engine/core/Component.h"
#include "game/settings/UserSettings.h"

namespace rk::game {

class SoundSettingsPage : public rk::Component {
 public:
  void SetMasterVolume(float percent);
  void SetEffectsVolume(float percent);
  void SetMusicVolume(float percent);
  void StepMasterVolume(int delta);
  void StepEffectsVolume(int delta);
  void StepMusicVolume(int delta);
  // Shows the stored volumes on the sliders and figures.
  void Refresh();

 private:
  void Set(int UserSettings::*volume, float percent);
  void Step(int UserSettings::*volume, int delta);
};

}  // namespace rk::game
