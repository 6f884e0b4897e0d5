/*
 * Takes one interstitial through loading, showing and closing, driven by calls from outside and by
 * provider events. RequestInterstitial has to come before ShowAd, because it fills in the unit
 * name that ShowAd needs and that the event filter compares against. Outcomes are passed on
 * through objects looked up by name at each use: a flag on GameStatus when loaded, the screens on
 * LevelCanvas after a failure or a close.
 */
#include "game/ads/FullscreenAd.h"

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdAccount.h"
#include "game/level/ManageCanvasObjects.h"
#include "game/state/GameStatus.h"
#include "platform/Ads.h"

namespace rk::game {
namespace {

GameStatus* StateOf(const Component& c) {
  SceneObject* o = c.Find("GameStatus");
  return o ? o->Get<GameStatus>() : nullptr;
}

}  // namespace

void FullscreenAd::Start() {
  listening_.Start(*this, [this](const AdEvent& e) { OnAdEvent(e); });
}

void FullscreenAd::OnDestroy() {
  listening_.Stop(*this);
}

void FullscreenAd::RequestInterstitial() {
  Ads* ads = AdProvider(game());
  if (ads == nullptr) return;
  // Start may not have run yet or may have found no provider. If a subscription exists, this call
  // returns at once.
  listening_.Start(*this, [this](const AdEvent& e) { OnAdEvent(e); });
  interstitial = AdAccount::Of(game()).interstitial;
  // An interstitial loaded during an earlier visit and never shown is still there: the
  // provider keeps one per unit, so it counts as this level's.
  if (ads->IsLoaded(interstitial)) {
    if (GameStatus* state = StateOf(*this)) state->adPreloaded = true;
    return;
  }
  ads->Load(AdFormat::Interstitial, interstitial);
}

void FullscreenAd::ShowAd() {
  Ads* ads = AdProvider(game());
  if (ads != nullptr && !interstitial.empty() && ads->IsLoaded(interstitial)) {
    ads->Show(interstitial);
  }
}

void FullscreenAd::OnAdEvent(const AdEvent& e) {
  // The provider also reports rewarded units to its listeners, so events that do not belong to
  // this interstitial are dropped here.
  if (e.format != AdFormat::Interstitial || e.unitId != interstitial) return;
  switch (e.kind) {
    case AdEvent::Kind::Loaded:
      if (GameStatus* state = StateOf(*this)) state->adPreloaded = true;
      break;
    case AdEvent::Kind::FailedToLoad:
      game().log().Line("HandleFailedToReceiveAd event received with message: " + e.message);
      if (SceneObject* canvas = Find("LevelCanvas")) {
        if (auto* screens = canvas->Get<ManageCanvasObjects>())
          screens->AdvertisementFailedToLoad();
      }
      break;
    case AdEvent::Kind::Closed:
      if (SceneObject* canvas = Find("LevelCanvas")) {
        if (auto* screens = canvas->Get<ManageCanvasObjects>()) screens->ActivateMainMenu();
      }
      break;
    default:
      break;
  }
}

RK_REGISTER_COMPONENT(FullscreenAd, [](rk::TypeBuilder<FullscreenAd>& t) {
  t.Field("interstitial", &FullscreenAd::interstitial);
  t.Operation("RequestInterstitial", &FullscreenAd::RequestInterstitial);
  t.Operation("ShowAd", &FullscreenAd::ShowAd);
});

}  // namespace rk::game
