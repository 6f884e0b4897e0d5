// The launch stage of the launch from Earth: the rocket's vertical stick throttles its lift,
// which burns fuel (faster the higher it flies). As the fuel runs low the two side boosters
// ("LeftL1L", "RightL1L") and then the stage itself come off their fixed joints, tumble away
// and burn out. Tilting the stage more than 25 degrees damages it.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class Push;

class EarthLauncher : public Component {
 public:
  TemplateRef flamePrefab;
  float flameOffsetY = -1.0f;
  float fuelVolume = 1.0f;
  float power = 110.0f;

  Ref<SceneObject> player;
  Ref<Push> playerPush;
  float liftForce = 0.0f;
  float powerInertiaMultiplier = 0.8f;
  float fuelLossMultiplier = 1.0f;
  float verticalPush = 0.0f;
  Ref<SceneObject> spawnInstance;
  bool leftReleased = false, rightReleased = false, mainReleased = false;

  void Start() override;
  void FixedUpdate() override;
  void ManagePower();
  void GenerateFlame();
  void CheckLeft();
  void CheckRight();
  void CheckMain();

  // Fuel burnt per 0.1 s at throttle v and height y.
  static float FuelLoss(float v, float y);

 private:
  float Stick() const;
  int Touches() const;
  bool CheckBooster(const char* name, float releaseAt, float torque, bool& released);
};

}  // namespace rk::game
