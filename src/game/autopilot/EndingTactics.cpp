#include "game/autopilot/EndingTactics.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/autopilot/WormholeTactics.h"
#include "game/world/BlackFadeAfterProximity.h"

namespace rk::game {

namespace {

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

std::optional<EndingTactics::Move> EndingTactics::Next(Scene& scene, WormholeTactics& wormholes,
                                                       Vec2 at, int missing, bool hunting) {
  const BlackFadeAfterProximity* fade = nullptr;
  scene.ForEachEnabled<BlackFadeAfterProximity>([&](BlackFadeAfterProximity& f) {
    if (fade == nullptr) fade = &f;
  });
  if (fade == nullptr) return std::nullopt;
  const Vec2 exit = Flat(fade->transform().position());
  // Home: the fade counts only while the rocket stays within its distance, so it waits at the
  // exit itself. The arrival point of the way home lies within twice that distance.
  const float home = 2.0f * fade->triggerDistance;
  if (Distance(exit, at) < home) return Move{exit, true};
  if (missing > kMissingKills && hunting) return std::nullopt;
  if (SceneObject* hole = wormholes.WayTo(scene, at, exit, home)) {
    return Move{Flat(hole->transform().position()), false};
  }
  // No wormhole leads there (yet): fly to the exit once the kills are in, if it lies in the
  // play area; one beyond the borders waits for its way to open.
  if (missing > 0 || !wormholes.InPlayArea(scene, exit)) return std::nullopt;
  const Vec2 via = wormholes.Waypoint(scene, at, exit);
  return Move{via, Distance(via, exit) < 0.01f};
}

}  // namespace rk::game
