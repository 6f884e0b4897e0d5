// How the autopilot plays a level that closes with an ending of its own (a fade at an exit
// holds the level's goals until it has run): once the kills are nearly in, or nothing is left
// to hunt, it takes the wormhole that leads to the exit (its far end may lie in a home zone
// beyond the borders) or, the kills all in, flies to an exit in the play area, and near the exit it
// holds still until the fade has ended the level.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace rk {
class Scene;
}  // namespace rk

namespace rk::game {

class WormholeTactics;

class EndingTactics {
 public:
  // Kills that may still be missing when the bot leaves for the exit.
  static constexpr int kMissingKills = 3;

  struct Move {
    Vec2 goal;
    bool arrive;  // slow down on the way in
  };
  // Where to fly for the ending now; nothing when the scene has no ending exit or it is not
  // yet time to go. `missing` is the number of kills still missing; `hunting` is true while
  // something is left to hunt (a target in sight or a unit asleep).
  static std::optional<Move> Next(Scene& scene, WormholeTactics& wormholes, Vec2 at, int missing,
                                  bool hunting);
};

}  // namespace rk::game
