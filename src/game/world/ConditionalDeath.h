// Kills its object (with the usual death effects) once it strays farther than maxDistance
// from the rocket or has lived longer than maxLifetime; a limit of 0 or less is off.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class ConditionalDeath : public Component {
 public:
  float maxDistance = -1.0f;
  float maxLifetime = -1.0f;

  float startLifetime = 0.0f;
  Ref<SceneObject> player;
  bool killNow = false;

  void Start() override;
  void CheckDistance();
  void CheckLifeTime();
  void CheckConditions();

 private:
  float Now() const;
};

}  // namespace rk::game
