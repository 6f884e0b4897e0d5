/*
 * Chooses the advertising mode of a run and sets up the game's device services. InstallPlatform
 * settles all the options first, then creates the service, then the system that refers to it.
 */
#include "AppPlatform.h"

#include <memory>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "game/ads/AdAccount.h"
#include "platform/PlatformSystem.h"

namespace rk::app {

// The settings give the default and a non-empty --ads overrides it, so --ads on gives kOn even
// when simulatedAds is false.
AdsMode AdsModeFor(const AppOptions& o, const game::UserSettings& settings) {
  AdsMode mode = settings.simulatedAds ? AdsMode::kOn : AdsMode::kNone;
  if (!o.ads.empty()) ParseAdsMode(o.ads, mode);  // checked by the command line already
  return mode;
}

PlatformServices& InstallPlatform(Game& game, const AppOptions& o,
                                  const game::UserSettings& settings, bool hardware) {
  PlatformOptions po;
  po.dataDir = o.dataDir;
  po.hardware = hardware;
  po.adsMode = AdsModeFor(o, settings);
  // Must run before po is passed to PlatformServices below, because po.ads is part of those
  // options.
  game::AdAccount::Of(game).ConfigureSimulation(po.ads);
  PlatformServices& platform = game.AddService(std::make_unique<PlatformServices>(
      po, [&game](const std::string& line) { game.log().Line(line); }));
  game.log().Line(std::string("Ads: ") + ToString(po.adsMode));
  game.AddSystem(std::make_unique<PlatformSystem>(platform));
  return platform;
}

}  // namespace rk::app
