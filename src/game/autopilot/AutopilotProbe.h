// Sits on the rocket during autopilot runs and counts what happens to it: hits by hostile
// projectiles (layer 20) and the health and shield points it loses, from every source (bullets,
// beams, rams, fences, gas, crashes). The counts live in a tally the autopilot shares, so the
// blow that destroys the rocket is still counted after the rocket is gone.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace rk::game {

struct AutopilotTally {
  int hitsTaken = 0;
  float damageTaken = 0.0f;  // health plus shield points lost
};

class AutopilotProbe : public Component {
 public:
  std::shared_ptr<AutopilotTally> tally = std::make_shared<AutopilotTally>();

  void Start() override;
  void Update() override;
  void OnContactBegin(const Contact& contact) override;

 private:
  // Hooks the Health of `object` into the tally, once.
  void Watch(SceneObject* object);
  // The shield rings watched so far (a ring appears once the loadout is attached).
  Ref<SceneObject> shields_[2];
};

}  // namespace rk::game
