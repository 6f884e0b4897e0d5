// The advertising account of this build (data/ads.json): the interstitial unit, the rewarded
// units of the completion dialog and of the main menu (one per reward tier) with the credits
// each pays, and the simulated provider's timings. Cached per game as a service.
#pragma once

#include <array>
#include <string>

#include "game/ads/RewardTiers.h"
#include "platform/SimulatedAds.h"

namespace rk {
class Ads;
class Game;
}  // namespace rk

namespace rk::game {

struct RewardedUnit {
  std::string unit;
  double reward = 0;
};

struct AdAccount {
  std::string interstitial = "interstitial";
  std::array<RewardedUnit, RewardTiers::kCount> levelFinished;
  std::array<RewardedUnit, RewardTiers::kCount> mainMenu;
  double loadSeconds = 1.0, showSeconds = 5.0, rewardSeconds = 3.0;

  // The file's account; throws std::runtime_error naming the file and the JSON path.
  static AdAccount LoadFile(const std::string& path);
  // The game's account, loaded from its data folder on first use; a missing or damaged file
  // gives the built-in units (a log line says why).
  static const AdAccount& Of(Game& game);
  // Units named after their place and tier, paying their tier's credits.
  static AdAccount Defaults();

  const std::string& LevelFinishedUnit(int completedLevels) const;
  const std::string& MainMenuUnit(int completedLevels) const;
  // The simulated provider's configuration for this account (rewards by unit, timings).
  void ConfigureSimulation(SimulatedAdsConfig& config) const;
};

// The advertising provider the game may use now: none without platform services, or when
// this run has no advertisements (`--ads none`, switched off in the settings file).
Ads* AdProvider(Game& game);

}  // namespace rk::game
