#include "platform/PlatformSystem.h"

#include <initializer_list>
#include <memory>

#include "engine/core/Game.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "platform/PlatformOverlay.h"
#include "platform/PlatformUiOverlay.h"

namespace rk {
namespace {

bool AnyDown(const InputState& in, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    if (in.GetKeyDown(k)) return true;
  }
  return false;
}

}  // namespace

void PlatformSystem::BeginFrame(Game& game) {
  if (!overlayAdded_) {
    if (RenderSystem* render = game.Service<RenderSystem>()) {
      render->AddOverlay([&s = services_](Renderer& r) {
        PlatformOverlay::DrawAd(r, s.simulatedAds().Overlay(),
                                s.simulatedAds().Config().rewardSeconds);
        PlatformOverlay::DrawReview(r, s.review().Dialog());
      });
      overlayAdded_ = true;
    }
  }
  if (game.Service<UiOverlay>() == nullptr) {
    game.AddService<UiOverlay>(std::make_unique<PlatformUiOverlay>(services_));
  }
  services_.Update(game.time().realDeltaTime());
  if (services_.lifecycle().QuitRequested()) game.RequestQuit();
  const bool blocking = PlatformOverlay::Blocking(&services_.simulatedAds(), &services_.review());
  if (UiSystem* ui = game.Service<UiSystem>()) ui->SetBlocked(blocking);
  if (!blocking) return;
  InputState& in = game.input();
  if (in.GetMouseButtonDown(0)) {
    const Vec2 p = in.MousePosition();
    const Vec2 s = game.ScreenSize();
    PlatformOverlay::Click(p.x, p.y, s.x, s.y, &services_.simulatedAds(), &services_.review());
  }
  // Keyboard and gamepad answer the overlay too: Enter / A takes the main choice (close the
  // advertisement, rate), Escape / B the other (close, not now).
  const bool accept = AnyDown(in, {"Return", "Keypad Enter", "Gamepad A"});
  const bool cancel = AnyDown(in, {"Escape", "Gamepad B"});
  if (services_.simulatedAds().Showing()) {
    if (accept || cancel) services_.simulatedAds().Close();
  } else if (services_.review().Dialog().visible && (accept || cancel)) {
    services_.review().Answer(accept);
  }
  // What the overlay took never reaches the game below it (no pause, no menu focus move).
  in.ClearEdges();
}

}  // namespace rk
