/*
 * A hit starts a countdown, and Update mixes the sprite's colour from the time left.
 */
#include "ShowcaseFlash.h"

#include "ShowcaseHud.h"
#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleHit.h"
#include "engine/render/SpriteRenderer.h"

namespace rk::app {

void ShowcaseFlash::OnParticleHit(SceneObject&, const ParticleHit& hit) {
  // Restarts the countdown instead of adding to it, so a burst of hits never lasts longer than one
  // fade after the last.
  left_ = fade;
  if (hud) {
    if (ShowcaseHud* h = hud->Get<ShowcaseHud>()) h->hits += static_cast<int>(hit.events.size());
  }
}

void ShowcaseFlash::Update() {
  SpriteRenderer* s = Get<SpriteRenderer>();
  if (!s) return;
  left_ = std::max(0.0f, left_ - game().time().deltaTime());
  // With fade 0.3 and 0.15 left, t is 0.5, halfway between white and flashColor. A fade of zero
  // would divide by zero, so it shows no flash.
  const float t = fade > 0 ? left_ / fade : 0.0f;
  s->color = Lerp(Color{1, 1, 1, 1}, flashColor, t);
}

}  // namespace rk::app

RK_REGISTER_COMPONENT(rk::app::ShowcaseFlash, [](rk::TypeBuilder<rk::app::ShowcaseFlash>& t) {
  t.Field("flashColor", &rk::app::ShowcaseFlash::flashColor);
  t.Field("fade", &rk::app::ShowcaseFlash::fade);
  t.Field("hud", &rk::app::ShowcaseFlash::hud);
});
