// A rocket-propelled missile: a launch kick along its nose, then a thrust that decays every
// physics step; a trail of exhaust puffs behind it (a ring of pooled puffs, so a long fight
// creates none once the ring is full); for the homing types, a re-aim towards the lock
// marker (tagged "TargetSquare") every 0.1 s. A missile launched while no marker exists
// never homes. Missiles are pooled by their launcher: each re-activation is a new launch,
// and a missile that has flown `lifetime` seconds without a hit detonates.
//
// The template also tells its launcher how to fire it: the reload time after a salvo and
// the outward launch turn of each missile of the pair.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace rk::game {

class Missile : public Component {
 public:
  // ---- tuning (template data) ----
  TemplateRef firePrefab;                // exhaust puff
  float flameDelay = 0.05f;              // first puff
  float flameInterval = 0.1f;            // following puffs
  float power = 1.0f;                    // thrust, decaying
  float energyLossPerIteration = 0.01f;  // fraction of `power` lost per physics step
  bool locksToTarget = false;
  float rotationSpeed = 1.0f;   // homing turn factor
  float reloadTime = 7.0f;      // seconds after a salvo before the next one
  float launchTurnMin = -1.0f;  // outward launch turn, uniform in [min, max] degrees
  float launchTurnMax = 1.0f;
  float lifetime = 6.0f;  // seconds of flight before it detonates; 0: never

  // ---- run-time state ----
  Ref<SceneObject> spawnInstance;  // the last puff
  float launchPower = 0.0f;        // `power` at launch, restored on every reuse
  int fireInstanceMax = 0, fireInstanceI = 0, fireInstanceJ = 0;
  std::vector<Ref<SceneObject>> fireInstanceList;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  void GenerateFlame();
  void RotateToTarget();
  // Detonates the missile through its own Health (or retires it when it has none).
  void Expire();

  // Heading (rotation about the view axis) whose local +y axis points along `offset`.
  static float HeadingTowards(Vec2 offset);

 private:
  void Launch();
};

}  // namespace rk::game
