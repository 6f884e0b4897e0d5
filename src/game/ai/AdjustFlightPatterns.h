// Changes the tuning of the FlightPatterns on its object once the first of up to two watched
// objects has died (checked every second): steering, powers and shooting rhythm. A value of
// 9999 leaves that field unchanged.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class FlightPatterns;

class AdjustFlightPatterns : public Component {
 public:
  Ref<SceneObject> objectToDie1, objectToDie2;
  float newTorquePower = 9999.0f;
  float newPower = 9999.0f;
  float newBackwardsPower = 9999.0f;
  float newBulletShootInterval = 9999.0f;
  float newBulletBurstPause = 9999.0f;
  int newBulletBurst = 9999;

  bool objectAlive1 = false, objectAlive2 = false;
  int objectsAttached = 0;
  int objectsDied = 0;
  Ref<FlightPatterns> flightPatterns;

  void Start() override;
  void MonitorObjects();
};

}  // namespace rk::game
