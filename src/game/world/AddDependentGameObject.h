// Makes an object die, by timed damage steps through its Health, once the objects it hangs
// on are gone (all of them, or any one with killIfEitherIsDestroyed), or once the main
// dependency's joint has broken. The links of a snake and turrets on a station use it.
#pragma once

#include <array>

#include "engine/core/Component.h"

namespace rk::game {

class AddDependentGameObject : public Component {
 public:
  Ref<SceneObject> objectToDependOn;
  Ref<SceneObject> object2ToDependOn, object3ToDependOn, object4ToDependOn, object5ToDependOn,
      object6ToDependOn, object7ToDependOn, object8ToDependOn, object9ToDependOn;
  bool killIfEitherIsDestroyed = false;
  bool killIfJointAndBroken = true;
  float destroyAfterDelay = 0.5f;
  float damagePerStep = -10.0f;
  float stepDuration = 0.3f;

  bool object2Added = false, object3Added = false, object4Added = false, object5Added = false,
       object6Added = false, object7Added = false, object8Added = false, object9Added = false;
  int objectsLoaded = 1;
  int objectsDestroyed = 0;
  bool hasJoint = false;
  bool triggered = false;

  void Start() override;
  // Set-up, 0.5 s after the start: counts the further dependencies set by then.
  void InitiateObjects();
  // Every 0.2 s from 1 s after the start until the trigger.
  void CheckIfObjectExists();
  // One damage step, repeated every stepDuration until the object dies.
  void DestroyMyself();

 private:
  // The further dependencies (2..9) and their "added" flags, in order.
  std::array<Ref<SceneObject>*, 8> Further();
  std::array<bool*, 8> Added();
};

}  // namespace rk::game
