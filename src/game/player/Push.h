// Flies the player's rocket with forces only: thrust along its nose (local +y) and a torque
// towards a target angle. The stick (on-screen joystick, arrow keys / WASD, gamepad sticks:
// all arrive as the input axes), taps (face a tapped object, or fly to a tapped point and
// brake there) and two thrust keys drive it; the first tap of a level launches the rocket at
// 40 % power until the next one. Around the controls it shows thrust flames, a direction
// indicator, the fading joystick, a swipe trail in hidden-joystick mode, tap markers and the
// reverse chevrons.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRef.h"
#include "game/player/PushRing.h"

namespace rk {
class Body;
}

namespace rk::game {

class GameStatus;

class Push : public Component {
 public:
  // ---- scene data ----
  std::string key = "Space";       // held: full forward thrust
  std::string keyBackwards = "X";  // held: 0.7 of it backwards (wins over `key`)
  TemplateRef flamePrefab, flamePrefab2, flamePrefab3;
  TemplateRef angleIndicatorPrefab;
  TemplateRef easyRotateSquarePrefab;
  TemplateRef fingerprintPrefab;
  TemplateRef swipeEffectPrefab;
  TemplateRef reversePrefab;

  float maxJoystickAlpha = 0.3f;
  float maxIndicatorAlpha = 0.3f;
  bool easyRotate = true;
  bool easyFly = true;
  float reverseAngle = 90.0f;
  int swipeInstanceMax = 20;

  // ---- run time ----
  Ref<GameStatus> gsX;  // on the object "GameStatus"; null when the scene has none
  Ref<SceneObject> player;
  Ref<SceneObject> joystick;  // the on-screen joystick's object, when the scene has one
  float power = 0.0f;
  float rotationSpeed = 0.0f;
  TemplateRef flamePrefabToSpawn;
  float actualPower = 0.0f;
  float joystickMagnitude = 0.0f;
  float joystickAngle = 0.0f;
  float targetAngle = 0.0f;
  float angleDifference = 0.0f;
  float spin = -1.0f;
  float angleMultiplier = 0.0f;
  bool newJoystickPress = false;
  int joystickPresses = 0;
  int touches = 0;
  bool mouseDown = false, mousePressed = false, keyPressed = false, keyBackwardsPressed = false;

  Ref<SceneObject> easyRotateTarget;
  bool easyRotateTargetActive = false;
  float easyRotateAngle = 0.0f;
  bool easyFlyActive = false;
  bool targetAlive = false;
  Vec2 touchPosWorld2D;
  Vec2 easyRotateTargetDistance;
  Ref<SceneObject> easyRotateSquareInstance;
  float easyRotateSquareAlpha = 0.0f;

  Ref<SceneObject> angleIndicatorInstance;
  float memoryAngleIndicator = 0.0f;
  float indicatorAlphaValue = 0.0f;
  float joystickAlphaValue = 0.0f;
  Vec2 memoryJoystickPosition;

  Ref<SceneObject> reverseIndicatorA, reverseIndicatorB;
  Ref<SceneObject> reverseR;
  Color reverseR_color;

  float flameSpawnProbability = 1.0f;
  PushRing flame_FW_Instance, flame_BW1_Instance, flame_BW2_Instance, flame_LR_Instance;
  PushRing swipeInstance;
  Vec3 swipeScreenPos, memorySwipeScreenPos;
  Vec3 swipePosWorld;
  Vec2 swipePosWorld2D;

  // ---- operations ----
  void ChangePropulsion(int flameType);
  void UpdateAngleIndicator();
  void UpdateJoystickAlpha();
  void EasyRotateTrackTarget();
  void EasyFly();
  void CheckSwipe();
  void GenerateFlame();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // The stick deflection from the input axes (arrow keys, WASD, gamepad sticks and the
  // on-screen joystick), each axis and the length clamped to 1.
  Vec2 StickVector() const;

 private:
  Body* MyBody() const;
  void HandleTap();
  // Hands a tapped target to the missile lock ("TargetFinder") for the homing missiles.
  void HandTargetToMissileLock(SceneObject& target);
  // The thrust with the keys applied: full power forward, 0.7 of it backwards (backwards
  // wins when both are held); `thrust` when neither is held.
  float KeyThrust(float thrust) const;
  void UpdateReverseIndicator();
  // One step of a flame ring at a local offset from the rocket; `withSound` plays the
  // instance's sound source too.
  void FlameStep(PushRing& ring, Vec2 localOffset, bool withSound);
  // Screen position of the last touch (or the mouse) and whether there is one.
  bool PointerScreen(Vec2* screen, bool mustBeHeld) const;
  Vec3 ScreenToWorld(Vec2 screen) const;
};

}  // namespace rk::game
