// The rocket's gun, on its child "BulletShooter": fires the bullet template chosen by the
// primary-weapon level at the interval the template prescribes while a fire control is held
// (shift keys, the on-screen fire button, the right mouse button, a gamepad trigger), from
// a ring of 20 pooled bullets (a second ring for the double-barrelled weapon), and fires
// the level's one special weapon.
//
// The same component on another object (the level canvas' fire button) acts as a relay:
// its button operations reach the ObjectShooter of "BulletShooter"; it never fires itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/components/SoundRotation.h"

namespace rk::game {

class ObjectShooter : public Component {
 public:
  // ---- tuning (scene data) ----
  std::string keyToPress = "Left Shift";
  std::string keyToPress2 = "Right Shift";
  int mouseButtonToPress = 1;                // right button; the left one steers. -1: none
  std::string triggerAxis = "TriggerRight";  // gamepad trigger (0..1); empty: none
  TemplateRef prefabToSpawnA, prefabToSpawnB, prefabToSpawnC, prefabToSpawnD, prefabToSpawnE;
  TemplateRef prefabSpecialWeaponA, prefabSpecialWeaponB;
  float pitchVariation = 0.08f;  // shot sounds vary their pitch by up to this fraction

  // ---- public run-time state ----
  bool specialWeaponFired = false;
  bool primaryButtonPressed = false;

  // ---- run-time state ----
  bool relativeToRotation = true;
  Vec2 shootDirection{0.0f, 1.0f};
  TemplateRef prefabToSpawn;
  float creationRate = 0.16f;
  float shootSpeed = 0.27f;
  bool doubleBullet = false;
  TemplateRef specialWeaponToSpawn;
  float timeOfLastSpawn = 0.0f;
  Ref<SceneObject> player;
  int newObjectMax = 20;
  int newObjectI = 0;
  int newObjectJ = 0;
  std::vector<Ref<SceneObject>> newObjectList;
  Ref<SceneObject> newObject;
  int newObject2I = 0;
  int newObject2J = 0;
  std::vector<Ref<SceneObject>> newObject2List;
  Ref<SceneObject> newObject2;
  bool loadoutApplied = false;

  void Start() override;
  void Update() override;

  void ChangeBullet(int bulletType);
  void ChangeSpecialWeapon(int weapon);
  void FireBullet();
  void FireBulletStart();
  void FireBulletEnd();
  void FireSpecialWeaponPublic();
  void FireSpecialWeapon();
  // Applies the game state's weapon levels once the state is loaded (polls until then).
  void ApplyLoadout();

  // Whether a fire control (keys, right mouse button, trigger, on-screen button) is held.
  bool FireHeld() const;
  // The ObjectShooter of the scene object "BulletShooter", if any.
  ObjectShooter* Gun() const;

 private:
  Vec2 Direction() const;
  Vec2 RocketVelocity() const;
  // Takes the next bullet of one ring (created or reused) and launches it from `position`.
  SceneObject* Launch(int& created, int& next, std::vector<Ref<SceneObject>>& list, Vec3 position,
                      Vec2 direction);
  void PlayShotSound();
  void LinkToRocket(SceneObject& bullet) const;

  SoundRotation sounds_;
};

}  // namespace rk::game
