#pragma once
// Showcase: when particles hit this object, its sprite flashes and fades back, and the HUD
// counts the hit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::app {

class ShowcaseFlash : public Component {
 public:
  Color flashColor{1.8f, 1.4f, 0.9f, 1};  // unclamped: brightens past the sprite's colours
  float fade = 0.3f;                      // seconds
  Ref<SceneObject> hud;

  void OnParticleHit(SceneObject& other, const ParticleHit& hit) override;
  void Update() override;

 private:
  float left_ = 0;
};

}  // namespace rk::app
