// A brain boss holding up to five drones (craft that are its children) frozen and dimmed
// beside it. It hurts itself while the rocket is close, while its drones are damaged and, once
// any drone has died, for the rest of its life; it reddens as it weakens and below 30 %
// health frees its drones for good, restoring their fighting values.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class BrainDeath : public Component {
 public:
  Ref<SceneObject> droneInstance1, droneInstance2, droneInstance3, droneInstance4, droneInstance5;
  float proximityDamageMultiplier = 0.0f;

  bool droneAttached1 = false, droneAttached2 = false, droneAttached3 = false,
       droneAttached4 = false, droneAttached5 = false;
  bool someDroneHasDied = false;
  float littleHurtValue = 0.0f, nearbyHurtValue = 0.0f;
  float colorChange = 0.3f;
  float dronesShootRange = 0.0f, dronesPower = 0.0f, dronesBackwardsRange = 0.0f,
        dronesParticleInterval = 0.0f;
  Ref<SceneObject> player;
  float startR = 1.0f, startG = 1.0f, startB = 1.0f;
  bool dronesActivated = false;

  void Start() override;
  void CaptureDroneProperties();
  void FreezeDrones();
  void CheckConditions();
  void HurtMyself(float damageValue);
  void ActivateDrones();

 private:
  Ref<SceneObject>* Drone(int i);
  bool* Attached(int i);
};

}  // namespace rk::game
