// The bot's secondary weapon: it holds the missile key (as a player would) when the launcher
// is ready and its target is close enough to be worth a salvo: within lock range and ahead
// for the homing types, which steer the rest of the way, and dead ahead for the straight
// ones. For the homing types it steps the lock (the lock key) onto its target when the
// marker sits on something else. Rockets without missiles are left alone.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace rk {
class Game;
class SceneObject;
}  // namespace rk

namespace rk::game {

class AutopilotMissiles {
 public:
  // One frame: `target` is the bot's current target (or null), `offDegrees` the angle
  // between the rocket's nose and the aim at it, `distance` the distance to it.
  void Feed(Game& game, SceneObject& rocket, SceneObject* target, float offDegrees, float distance);
  // Lets go of every key it holds.
  void Release(Game& game);
  int salvos() const { return salvos_; }

 private:
  std::string fireKey_ = "Z";
  std::string lockKey_ = "Tab";
  bool lockHeld_ = false;
  double lastLockPress_ = -1.0;
  int salvos_ = 0;
};

}  // namespace rk::game
