// Run-wide play options the app sets for the game (as a Game service): `autopilot` asks the
// player's craft to fly itself, for unattended headless runs.
#pragma once

namespace rk::game {

struct PlayOptions {
  bool autopilot = false;
};

}  // namespace rk::game
