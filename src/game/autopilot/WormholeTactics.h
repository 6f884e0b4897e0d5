// How the autopilot uses wormholes: it takes a wormhole when the trip brings it much nearer
// where it is going, and, with at most three kills missing, flies into an open wormhole to
// finish the kill goal (a boss's exit wormhole appears where the boss died). Wormholes parked
// outside the play area are closed; only a way to a named place (a home zone beyond the
// borders) may end out there.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rk {
class Scene;
class SceneObject;
}  // namespace rk

namespace rk::game {

class WormholeTactics {
 public:
  // Kills that may be missing when a wormhole trip completes the kill goal.
  static constexpr int kFinishingKills = 3;
  // A trip is worth it when it saves at least this much of the flight (a trip takes about
  // a second, about one cruise second of distance).
  static constexpr float kShortcutGain = 12.0f;

  // Where to fly next on the way to `goal`: the mouth of a worthwhile wormhole, else `goal`.
  Vec2 Waypoint(Scene& scene, Vec2 at, Vec2 goal);
  // The nearest open wormhole, when `missing` kills (1 to 3) can be finished through it.
  SceneObject* FinishingHole(Scene& scene, Vec2 at, int missing);
  // The nearest wormhole with its mouth open in the play area whose far end lies within
  // `reach` of `place`, wherever that is (outside the borders too), or null.
  SceneObject* WayTo(Scene& scene, Vec2 at, Vec2 place, float reach);
  // Whether `p` lies inside the play area (the border line's rectangle).
  bool InPlayArea(Scene& scene, Vec2 p);

 private:
  struct Hole {
    Ref<SceneObject> mouth;
    Ref<SceneObject> far;
  };
  void Refresh(Scene& scene);
  bool Open(const Hole& h) const;
  bool Inside(Vec2 p) const;

  std::vector<Hole> holes_;
  int framesToRefresh_ = 0;
  Vec2 playLo_{-1e9f, -1e9f}, playHi_{1e9f, 1e9f};
};

}  // namespace rk::game
