/*
 * Ties one provider subscription to a component; the token is 0 while nothing is subscribed, which
 * makes repeated calls return early.
 */
#include "game/ads/AdListening.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/AdAccount.h"
#include "platform/Ads.h"

namespace rk::game {

void AdListening::Start(Component& owner, std::function<void(const AdEvent&)> handler) {
  if (token_ != 0) return;
  Ads* ads = AdProvider(owner.game());
  if (ads == nullptr) return;
  token_ =
      ads->AddListener([self = Ref<Component>(&owner), h = std::move(handler)](const AdEvent& e) {
        // The handlers passed in capture a raw this, so the owner is checked first.
        if (self) h(e);
      });
}

void AdListening::Stop(Component& owner) {
  if (token_ == 0) return;
  if (Ads* ads = AdProvider(owner.game())) ads->RemoveListener(token_);
  token_ = 0;
}

}  // namespace rk::game
