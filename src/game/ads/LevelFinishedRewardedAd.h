// The rewarded advertisement of the completion dialog (on "LevelFinishedRewardedAd"): it
// picks its unit by reward tier when it starts, loads on request of the level screens
// (PreloadVoluntaryAd, which marks `voluntaryAdPreloaded` on the level canvas once loaded)
// and shows it (ShowLoadedVoluntaryAd). A reward adds the credits the provider reports
// (whole part) and saves, once per showing; the reward or the closing lets in the main menu
// that the level canvas holds back.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ads/AdListening.h"

namespace rk::game {

class GameStatus;
class ManageCanvasObjects;

class LevelFinishedRewardedAd : public rk::Component {
 public:
  std::string rewardedAd;  // the unit loaded or loading; empty: none yet
  Ref<GameStatus> gsX;
  Vec2 startPosition{};
  std::string adUnitIdX;  // the unit of this level's reward tier

  void Start() override;
  void OnDestroy() override;

  void PreloadVoluntaryAd();
  void ShowLoadedVoluntaryAd();

  // Credits paid by rewards during this visit (one reward per showing).
  int CreditsPaid() const { return creditsPaid_; }

 private:
  void OnAdEvent(const AdEvent& e);
  ManageCanvasObjects* Screens() const;
  void MarkPreloaded();
  // The unit of the player's tier, chosen once.
  void ChooseUnit();

  AdListening listening_;
  bool showing_ = false;   // our advertisement is on screen
  bool rewarded_ = false;  // its reward has been paid
  int creditsPaid_ = 0;
};

}  // namespace rk::game
