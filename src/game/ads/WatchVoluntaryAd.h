// The main menu's reward button: hidden until the game state is loaded and for good below 4
// completed levels (or without advertisements); then it loads a rewarded advertisement of
// the player's reward tier, shows itself with "Watch ad for +20   ?" ... and, when pressed
// with an advertisement loaded, shows it. A reward adds the reported credits (whole part)
// and saves, once per showing; after a reward or a close the next advertisement loads.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ads/AdListening.h"

namespace rk {
class Text;
}

namespace rk::game {

class GameStatus;

class WatchVoluntaryAd : public rk::Component {
 public:
  static constexpr int kFewestCompletedLevels = 4;

  std::string rewardedAd;  // the unit loaded or loading; empty: none
  Ref<GameStatus> gsX;
  Vec2 startPosition{};  // the button's own local position at start
  std::string adUnitIdX;
  Ref<Text> adText;  // the label "WatchAdText"

  void Start() override;
  void OnDestroy() override;

  void CheckGameStatus();
  void ShowLoadedVoluntaryAd();

 private:
  void OnAdEvent(const AdEvent& e);
  void LoadNext();

  AdListening listening_;
  bool showing_ = false;
  bool rewarded_ = false;
};

}  // namespace rk::game
