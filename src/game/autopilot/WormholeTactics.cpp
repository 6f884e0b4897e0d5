/*
 * Keeps a list of linked wormhole pairs and the play area's rectangle, and answers from them where
 * to fly. The public queries first go through Refresh, which rebuilds both only now and then. In
 * between, the pairs are held by reference, so a query checks again that both ends exist and are
 * active.
 */
#include "game/autopilot/WormholeTactics.h"

#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "game/world/Wormhole.h"

namespace rk::game {

namespace {

constexpr int kRefreshFrames = 30;  // wormholes move only when a watcher brings one in

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

void WormholeTactics::Refresh(Scene& scene) {
  // The count goes down per call: after a rebuild the next 30 calls return here and the 31st scans
  // again.
  if (framesToRefresh_-- > 0) return;
  framesToRefresh_ = kRefreshFrames;
  holes_.clear();
  for (SceneObject* o : scene.FindAllWithTag("Wormhole")) {
    const Wormhole* w = o->Get<Wormhole>();
    if (w == nullptr || !w->connectedWormHole) continue;
    holes_.push_back({o->ref(), w->connectedWormHole});
  }
  // The play area is the border line's rectangle.
  if (SceneObject* line = scene.Find("BorderLine")) {
    if (const auto* lr = line->Get<LineRenderer>(); lr != nullptr && !lr->positions.empty()) {
      // Starting inside out lets the first point set both corners. Without a border line the last
      // rectangle stays, at first one so large that any ordinary point is inside.
      playLo_ = {1e9f, 1e9f};
      playHi_ = {-1e9f, -1e9f};
      for (const Vec3& p : lr->positions) {
        playLo_ = {std::min(playLo_.x, p.x), std::min(playLo_.y, p.y)};
        playHi_ = {std::max(playHi_.x, p.x), std::max(playHi_.y, p.y)};
      }
    }
  }
}

bool WormholeTactics::Inside(Vec2 p) const {
  return p.x >= playLo_.x && p.x <= playHi_.x && p.y >= playLo_.y && p.y <= playHi_.y;
}

bool WormholeTactics::Open(const Hole& h) const {
  for (const SceneObject* o : {h.mouth.get(), h.far.get()}) {
    if (o == nullptr || !o->ActiveInHierarchy() || !Inside(Flat(o->transform().position())))
      return false;
  }
  return true;
}

Vec2 WormholeTactics::Waypoint(Scene& scene, Vec2 at, Vec2 goal) {
  Refresh(scene);
  Vec2 best = goal;
  // Starting below the direct distance builds in the minimum gain: for a goal 50 away a trip must
  // cost under 38, so 10 to the mouth plus 20 from the far end wins.
  float bestCost = Distance(at, goal) - kShortcutGain;
  for (const Hole& h : holes_) {
    if (!Open(h)) continue;
    const Vec2 mouth = Flat(h.mouth->transform().position());
    const Vec2 far = Flat(h.far->transform().position());
    const float cost = Distance(at, mouth) + Distance(far, goal);
    if (cost < bestCost) {
      bestCost = cost;
      best = mouth;
    }
  }
  return best;
}

SceneObject* WormholeTactics::FinishingHole(Scene& scene, Vec2 at, int missing) {
  if (missing <= 0 || missing > kFinishingKills) return nullptr;
  Refresh(scene);
  SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Hole& h : holes_) {
    if (!Open(h)) continue;
    const float d = Distance(at, Flat(h.mouth->transform().position()));
    if (d < bestDistance) {
      bestDistance = d;
      best = h.mouth.get();
    }
  }
  return best;
}

bool WormholeTactics::InPlayArea(Scene& scene, Vec2 p) {
  Refresh(scene);
  return Inside(p);
}

SceneObject* WormholeTactics::WayTo(Scene& scene, Vec2 at, Vec2 place, float reach) {
  Refresh(scene);
  SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Hole& h : holes_) {
    const SceneObject* mouth = h.mouth.get();
    const SceneObject* far = h.far.get();
    // Open() does not fit here, as it also wants the far end inside the rectangle. Only the mouth
    // has to be.
    if (mouth == nullptr || far == nullptr || !mouth->ActiveInHierarchy() ||
        !far->ActiveInHierarchy() || !Inside(Flat(mouth->transform().position()))) {
      continue;
    }
    if (Distance(Flat(far->transform().position()), place) > reach) continue;
    const float d = Distance(at, Flat(mouth->transform().position()));
    if (d < bestDistance) {
      bestDistance = d;
      best = h.mouth.get();
    }
  }
  return best;
}

}  // namespace rk::game
