// The rocket's secondary weapon, on its child "MissileShooter": while a fire control is held
// (the Z key, the on-screen secondary button, the middle mouse button, the gamepad's left
// shoulder or left trigger) and the reload bar ("SecondaryWeaponLoader") is idle, it fires a
// salvo of two missiles of the type the game state's secondary weapon selects, one from
// each side of the nose, a little apart in either order. Missiles come from a bounded ring
// shared by both sides: once full, each shot re-launches the oldest missile.
//
// The same component elsewhere (the level canvas' secondary button) is a relay: its button
// operations reach the MissileShooter of "MissileShooter"; it never fires itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/components/SoundRotation.h"

namespace rk::game {

class MissileShooter : public Component {
 public:
  // ---- tuning (scene data) ----
  TemplateRef missilePrefabA, missilePrefabB, missilePrefabC;  // secondary weapons 2, 3, 4
  std::string keyToPress = "Z";
  int mouseButtonToPress = 2;                      // middle button; -1: none
  std::string triggerAxis = "TriggerLeft";         // gamepad trigger (0..1); empty: none
  std::string padButton = "Gamepad Leftshoulder";  // empty: none
  float sideOffset = 0.9f;                         // missiles leave this far across the nose
  float pitchVariation = 0.06f;

  // ---- public run-time state ----
  bool secondaryButtonPressed = false;

  // ---- run-time state ----
  TemplateRef missilePrefab;
  float creationRate = 7.0f;  // reload time of the selected type
  Ref<SceneObject> player;
  float timeOfLastSpawn = 0.0f;
  Ref<SceneObject> spawnInstance;
  int rocketType = 1;
  int salvosFired = 0;
  int missileInstanceMax = 8, missileInstanceI = 0, missileInstanceJ = 0;
  std::vector<Ref<SceneObject>> missileInstanceList;
  bool loadoutApplied = false;

  void Start() override;
  void Update() override;

  void ChangeRocket(int type);
  void FireBulletStart();
  void FireBulletEnd();
  void ShootMissile1();
  void ShootMissile2();
  // Selects the game state's missile type once the state is loaded (polls until then).
  void ApplyLoadout();

  bool FireHeld() const;
  // Whether a salvo may start now: a type is selected (or not: the input still counts), the
  // reload time has passed and the reload bar is idle.
  bool Ready() const;
  // The MissileShooter of the scene object "MissileShooter", if any.
  MissileShooter* Launcher() const;

 private:
  // side -1: left, +1: right.
  void ShootMissile(int side);
  void LinkToRocket(SceneObject& missile) const;
  bool ReloadIdle() const;
  void StartReload();
  void PlayLaunchSound();

  SoundRotation sounds_;
};

}  // namespace rk::game
