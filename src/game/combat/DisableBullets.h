// Placed in the Earth level: keeps the rocket's gun off while the main launch stage
// "MainL1L" is attached, then lets it fire the level-1 bullet whatever was bought.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class ObjectShooter;

class DisableBullets : public Component {
 public:
  Ref<SceneObject> player;
  bool gunReleased = false;

  void Start() override;
  void Update() override;
  void CheckMainLauncher();

 private:
  ObjectShooter* Gun() const;
};

}  // namespace rk::game
