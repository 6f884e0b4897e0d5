// How the autopilot fights droid arms: the arms come first among structures (each one stops
// a stream of droids), and a released droid that comes close is shot down although it does
// not count, since a swarm of them is what wears the rocket down.
#pragma once

#include <optional>

namespace rk {
class SceneObject;
}

namespace rk::game {

class DroidTactics {
 public:
  static constexpr float kArmWeight = 0.8f;
  // Uncounted droids nearer than this are shot at; weighed so that an arm at about the same
  // distance goes first (the droid it holds comes again after every release).
  static constexpr float kDroidReach = 10.0f;
  static constexpr float kDroidWeight = 1.3f;

  // The target weight of `o` at `distance` from the rocket: an arm, or a near droid;
  // nothing for anything else.
  static std::optional<float> Weight(const SceneObject& o, float distance);
};

}  // namespace rk::game
