// The interstitial advertisement of a level (on "LevelFinishedAd"): the level screens ask it
// to load one (RequestInterstitial) and to show it (ShowAd); once loaded it marks the game
// state (`adPreloaded`), and when the player closes it the main menu held back by the level
// canvas is let in.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/ads/AdListening.h"

namespace rk::game {

class FullscreenAd : public rk::Component {
 public:
  // The interstitial unit this level has asked for; empty: none yet.
  std::string interstitial;

  void Start() override;
  void OnDestroy() override;

  void RequestInterstitial();
  void ShowAd();

 private:
  void OnAdEvent(const AdEvent& e);
  AdListening listening_;
};

}  // namespace rk::game
