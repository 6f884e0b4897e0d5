// The missile lock, on the rocket's child "TargetFinder": a key press (Tab, or the gamepad's
// right shoulder) steps the lock marker through the hostile objects within 20 units in the
// order the physics query returns them, wrapping after the last; for the homing missile
// types (secondary weapons 3 and 4) a lock is kept automatically, re-taken within 0.2 s
// when its target dies or leaves; and a tapped target can be handed over from the flight
// controls. The marker (tagged "TargetSquare") follows its target and vanishes with it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rk {
class Collider;
}

namespace rk::game {

class GameStatus;

class TargetFinder : public Component {
 public:
  // ---- tuning (scene data) ----
  std::string changeTarget = "Tab";
  std::string padButton = "Gamepad Rightshoulder";  // empty: none
  TemplateRef targetSquarePrefab;
  bool lockEnabled = true;

  // ---- run-time state ----
  Ref<SceneObject> targetSquare;  // the current marker
  Ref<SceneObject> target;        // the object last locked by cycling
  // The candidates of the last search, one per object (an object with several colliders
  // is one candidate).
  std::vector<Ref<Collider>> nearbyColliders;
  int targetI = 0;
  float distanceToTargetSquare = 0.0f;
  Ref<GameStatus> gsX;
  bool autoLockStarted = false;

  void Start() override;
  void Update() override;

  void ChangeTarget();
  void SetTargetExternally(SceneObject* easyRotateTarget);
  void ChangeLockMode(bool lockMode);
  void AutoLock();
  // Starts the automatic lock for secondary weapons 3 and 4 once the game state is loaded.
  void ApplyLoadout();

  static constexpr float kLockRange = 20.0f;
  static constexpr float kLightestTarget = 0.2f;
  static constexpr float kAutoLockInterval = 0.2f;

 private:
  void DestroyMarker();
  SceneObject* CreateMarker(Vec3 at);
};

}  // namespace rk::game
