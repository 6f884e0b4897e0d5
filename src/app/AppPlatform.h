// The device services of a run: the simulated advertising provider (its account from the
// game data, its mode from --ads, else off when the settings file switches simulated ads
// off), the review dialog, vibration (SDL haptics only when `hardware`) and reachability,
// added to the game with the system that runs them inside the frame.
#pragma once

#include "CommandLine.h"
#include "game/settings/UserSettings.h"
#include "platform/PlatformServices.h"

namespace rk {
class Game;
}

namespace rk::app {

AdsMode AdsModeFor(const AppOptions& o, const game::UserSettings& settings);
PlatformServices& InstallPlatform(Game& game, const AppOptions& o,
                                  const game::UserSettings& settings, bool hardware);

}  // namespace rk::app
