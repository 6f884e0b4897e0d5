/*
 * Scales down the start alpha of a particle effect as its object is created in a loaded scene, if
 * the settings ask for reduced flashing.
 */
#include "game/settings/FlashDimmer.h"

#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/settings/Settings.h"

namespace rk::game {

void FlashDimmer::OnCreate() {
  if (!object().InLoadedScene()) return;  // the template keeps its full colours
  if (!Settings::Of(game()).values().reducedFlashing) return;
  if (auto* particles = object().Get<ParticleSystem>()) {
    // Multiplying means a second run would dim again: with 0.5, an alpha of 0.8 becomes 0.4, then
    // 0.2.
    particles->startColor.a *= reducedAlpha;
    particles->startColorMax.a *= reducedAlpha;
  }
}

RK_REGISTER_COMPONENT(FlashDimmer, [](rk::TypeBuilder<FlashDimmer>& t) {
  t.Field("reducedAlpha", &FlashDimmer::reducedAlpha);
});

}  // namespace rk::game
