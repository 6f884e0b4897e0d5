/*
 * Takes a rewarded advertisement from the choice of a unit through loading and showing to payment.
 * The provider's events drive the later steps: loading sets the canvas flag, a reward pays into
 * the game state, and a reward or a close opens the main menu. The chosen unit is copied to
 * rewardedAd only when a preload is requested, and the event filter compares against that copy.
 */
#include "game/ads/LevelFinishedRewardedAd.h"

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdAccount.h"
#include "game/ads/RewardTiers.h"
#include "game/level/ManageCanvasObjects.h"
#include "game/state/GameStatus.h"
#include "platform/Ads.h"

namespace rk::game {

void LevelFinishedRewardedAd::Start() {
  ChooseUnit();
  listening_.Start(*this, [this](const AdEvent& e) { OnAdEvent(e); });
}

void LevelFinishedRewardedAd::ChooseUnit() {
  // The first choice sticks: a unit picked at 9 completed levels (tier 1) stays in use even if the
  // count reaches 10 while this object lives.
  if (!adUnitIdX.empty()) return;
  SceneObject* gs = Find("GameStatus");
  gsX = gs ? gs->Get<GameStatus>() : nullptr;
  const int completed = gsX ? static_cast<int>(gsX->levelsCompleted.size()) : 0;
  adUnitIdX = AdAccount::Of(game()).LevelFinishedUnit(completed);
}

void LevelFinishedRewardedAd::OnDestroy() {
  listening_.Stop(*this);
}

ManageCanvasObjects* LevelFinishedRewardedAd::Screens() const {
  SceneObject* canvas = Find("LevelCanvas");
  return canvas ? canvas->Get<ManageCanvasObjects>() : nullptr;
}

void LevelFinishedRewardedAd::MarkPreloaded() {
  if (ManageCanvasObjects* screens = Screens()) screens->voluntaryAdPreloaded = true;
  game().log().Line("Voluntary ad preloaded.");
}

void LevelFinishedRewardedAd::PreloadVoluntaryAd() {
  // The level screens may ask before this object has started (one unit left from the start).
  ChooseUnit();
  Ads* ads = AdProvider(game());
  if (ads == nullptr || adUnitIdX.empty()) return;
  listening_.Start(*this, [this](const AdEvent& e) { OnAdEvent(e); });
  rewardedAd = adUnitIdX;
  // Loaded during an earlier visit and never shown: ready at once.
  if (ads->IsLoaded(rewardedAd)) {
    MarkPreloaded();
    return;
  }
  ads->Load(AdFormat::Rewarded, rewardedAd);
}

void LevelFinishedRewardedAd::ShowLoadedVoluntaryAd() {
  Ads* ads = AdProvider(game());
  // The showing_ test matters for payment too: a second successful Show during a showing would
  // clear rewarded_ and let the same advertisement pay twice.
  if (ads == nullptr || rewardedAd.empty() || !ads->IsLoaded(rewardedAd) || showing_) return;
  if (ads->Show(rewardedAd)) {
    showing_ = true;
    rewarded_ = false;
  } else {
    game().log().Line("Failed to show voluntary ad.");
  }
}

void LevelFinishedRewardedAd::OnAdEvent(const AdEvent& e) {
  if (e.format != AdFormat::Rewarded || e.unitId != rewardedAd) return;
  ManageCanvasObjects* screens = Screens();
  switch (e.kind) {
    case AdEvent::Kind::Loaded:
      MarkPreloaded();
      break;
    case AdEvent::Kind::FailedToLoad:
      if (screens) screens->AdvertisementFailedToLoad();
      break;
    case AdEvent::Kind::Opened:
      game().log().Line("Showing voluntary ad.");
      break;
    case AdEvent::Kind::RewardEarned:
      // One reward per showing of our own advertisement, whatever else arrives.
      if (!showing_ || rewarded_) break;
      rewarded_ = true;
      if (GameStatus* state = gsX.get()) {
        // The amount comes from the event and not from the tier table, so 20.7 reported adds 20
        // whatever the tier offers.
        const int credits = RewardTiers::GrantedCredits(e.amount);
        state->AddLevelCredits(credits);  // adds and saves
        creditsPaid_ += credits;
      }
      // One showing can reach ActivateMainMenu twice, here and again when the advertisement
      // closes.
      if (screens) screens->ActivateMainMenu();
      break;
    case AdEvent::Kind::Closed:
      // From here on a late reward event is ignored, because payment requires showing_.
      showing_ = false;
      if (screens) screens->ActivateMainMenu();
      break;
    default:
      break;
  }
}

RK_REGISTER_COMPONENT(LevelFinishedRewardedAd, [](rk::TypeBuilder<LevelFinishedRewardedAd>& t) {
  using R = LevelFinishedRewardedAd;
  t.Field("rewardedAd", &R::rewardedAd);
  t.Field("gsX", &R::gsX);
  t.Field("startPosition", &R::startPosition);
  t.Field("adUnitIdX", &R::adUnitIdX);
  t.Operation("PreloadVoluntaryAd", &R::PreloadVoluntaryAd);
  t.Operation("ShowLoadedVoluntaryAd", &R::ShowLoadedVoluntaryAd);
});

}  // namespace rk::game
