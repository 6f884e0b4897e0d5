#include "platform/PlatformSystem.h"

#include "engine/core/Game.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "platform/PlatformOverlay.h"

namespace rk {

void PlatformSystem::BeginFrame(Game& game) {
  if (!overlayAdded_) {
    if (RenderSystem* render = game.Service<RenderSystem>()) {
      render->AddOverlay([&s = services_](Renderer& r) {
        PlatformOverlay::DrawAd(r, s.simulatedAds().Overlay());
        PlatformOverlay::DrawReview(r, s.review().Dialog());
      });
      overlayAdded_ = true;
    }
  }
  services_.Update(game.time().realDeltaTime());
  if (services_.lifecycle().QuitRequested()) game.RequestQuit();
  const bool blocking = PlatformOverlay::Blocking(&services_.simulatedAds(), &services_.review());
  if (UiSystem* ui = game.Service<UiSystem>()) ui->SetBlocked(blocking);
  const InputState& in = game.input();
  if (blocking && in.GetMouseButtonDown(0)) {
    const Vec2 p = in.MousePosition();
    const Vec2 s = game.ScreenSize();
    PlatformOverlay::Click(p.x, p.y, s.x, s.y, &services_.simulatedAds(), &services_.review());
  }
}

}  // namespace rk
