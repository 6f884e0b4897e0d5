/*
 * Runs the reward button as a cycle of loading, showing, paying and loading again. Start hides the
 * button by moving it away, and CheckGameStatus puts it back once the state is loaded and the
 * conditions hold. Presses and provider events then share showing_ and rewarded_, which tie a
 * payment to one showing. The unit is chosen when the button appears and is reused for every later
 * load.
 */
#include "game/ads/WatchVoluntaryAd.h"

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/ads/AdAccount.h"
#include "game/ads/RewardTiers.h"
#include "game/level/CanvasElements.h"
#include "game/state/GameStatus.h"
#include "platform/Ads.h"

namespace rk::game {
namespace {

constexpr float kRetry = 0.2f;

}  // namespace

void WatchVoluntaryAd::Start() {
  // The position has to be read before the move to kHidden, since CheckGameStatus puts the button
  // back from startPosition.
  const Vec3 at = object().transform().localPosition();
  startPosition = {at.x, at.y};
  object().transform().SetLocalPosition(CanvasElements::kHidden);
  SceneObject* label = CanvasElements(*this).Get("WatchAdText");
  adText = label ? label->Get<Text>() : nullptr;
  CheckGameStatus();
}

void WatchVoluntaryAd::OnDestroy() {
  listening_.Stop(*this);
}

void WatchVoluntaryAd::CheckGameStatus() {
  SceneObject* gs = Find("GameStatus");
  gsX = gs ? gs->Get<GameStatus>() : nullptr;
  if (!gsX || !gsX->isLoaded) {
    Schedule("CheckGameStatus", kRetry);
    return;
  }
  const int completed = static_cast<int>(gsX->levelsCompleted.size());
  game().log().Line("levels completed: " + std::to_string(completed));
  // Too early in the game, or a run without advertisements: the button stays hidden.
  if (completed < kFewestCompletedLevels || AdProvider(game()) == nullptr) return;
  adUnitIdX = AdAccount::Of(game()).MainMenuUnit(completed);
  listening_.Start(*this, [this](const AdEvent& e) { OnAdEvent(e); });
  LoadNext();
  object().transform().SetLocalPosition({startPosition.x, startPosition.y, 0});
  if (Text* t = adText.get()) {
    // With 25 completed levels the tier is 3, so the label reads "Watch ad for +40   ?".
    t->text = "Watch ad for +" + RewardTiers::MenuLabelSuffix(RewardTiers::TierFor(completed));
  }
}

void WatchVoluntaryAd::LoadNext() {
  Ads* ads = AdProvider(game());
  if (ads == nullptr || adUnitIdX.empty()) return;
  rewardedAd = adUnitIdX;
  // LoadNext runs at the reward and again at the close; the test keeps the second call from
  // loading when the first has already brought an advertisement.
  if (!ads->IsLoaded(rewardedAd)) ads->Load(AdFormat::Rewarded, rewardedAd);
}

void WatchVoluntaryAd::ShowLoadedVoluntaryAd() {
  Ads* ads = AdProvider(game());
  if (ads == nullptr) {
    // Advertisements were switched off since the button appeared.
    object().transform().SetLocalPosition(CanvasElements::kHidden);
    return;
  }
  // Before an advertisement has loaded (or while one is on screen) a press does nothing.
  if (rewardedAd.empty() || showing_ || !ads->IsLoaded(rewardedAd)) return;
  if (ads->Show(rewardedAd)) {
    showing_ = true;
    rewarded_ = false;
  }
}

void WatchVoluntaryAd::OnAdEvent(const AdEvent& e) {
  if (e.format != AdFormat::Rewarded || e.unitId != rewardedAd) return;
  // Loaded needs no branch, because a press asks the provider through IsLoaded and no flag is
  // kept.
  if (e.kind == AdEvent::Kind::RewardEarned) {
    if (!showing_ || rewarded_) return;  // one reward per showing
    rewarded_ = true;
    if (GameStatus* state = gsX.get())
      state->AddLevelCredits(RewardTiers::GrantedCredits(e.amount));
    LoadNext();
  } else if (e.kind == AdEvent::Kind::Closed) {
    // Presses count again from here, and a reward arriving after this point is not paid.
    showing_ = false;
    LoadNext();
  }
}

RK_REGISTER_COMPONENT(WatchVoluntaryAd, [](rk::TypeBuilder<WatchVoluntaryAd>& t) {
  using W = WatchVoluntaryAd;
  t.Field("rewardedAd", &W::rewardedAd);
  t.Field("gsX", &W::gsX);
  t.Field("startPosition", &W::startPosition);
  t.Field("adUnitIdX", &W::adUnitIdX);
  t.Field("adText", &W::adText);
  t.Operation("CheckGameStatus", &W::CheckGameStatus);
  t.Operation("ShowLoadedVoluntaryAd", &W::ShowLoadedVoluntaryAd);
});

}  // namespace rk::game
