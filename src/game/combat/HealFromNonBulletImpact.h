// Heals its own object (at most 10 per touch) when something other than a player bullet
// enters its trigger, optionally with an impact effect.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class HealFromNonBulletImpact : public Component {
 public:
  float multiplier = 1.0f;
  TemplateRef optionalImpactParticle;
  Ref<SceneObject> spawnInstance;

  void OnTriggerBegin(Collider& other) override;
};

}  // namespace rk::game
