// The main menu's settings panel. Its first page shows the five flags of the game state
// (sound, vibration, joystick, aim, quality) as yes/no marks with coloured icons and flips
// each on a press; further pages hold the player's own settings (volumes, controls,
// display), which live in the settings file beside the save. The panel is hidden at
// (-9999, -9999) until OpenSettings moves it to (0, 0).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rk::game {

class GameStatus;

class ManageSettings : public rk::Component {
 public:
  Ref<SceneObject> gs;
  Color red{1, 0, 0, 1};
  Color green{0, 0.8f, 0.2f, 1};
  Vec3 soundNoPos, soundYesPos;
  Vec3 vibrateNoPos, vibrateYesPos;
  Vec3 joystickNoPos, joystickYesPos;
  Vec3 aimNoPos, aimYesPos;
  Vec3 qualityNoPos, qualityYesPos;
  Vec2 gone{-9999, -9999};

  void Start() override;

  void OpenSettings();
  void CloseSettings();
  void ToggleSound();
  void ToggleVibrate();
  void ToggleJoystick();
  void ToggleAim();
  void ToggleQuality();
  // Shows the flags of the game state; waits (0.2 s steps) until the state is loaded.
  void LoadSettings();

  bool IsOpen() const;

 private:
  GameStatus* State() const;
  void ShowFlag(const char* icon, const char* no, const char* yes, Vec3 noPos, Vec3 yesPos,
                bool on) const;
  void Toggle(bool GameStatus::*flag);
  Vec3 Gone() const { return {gone.x, gone.y, 0}; }
};

}  // namespace rk::game
