// The autopilot's way through the world: it opens a burning fence that lies across its path
// at the nearer pylon, takes a wormhole only when the trip saves flight, and finishes the kill
// goal through an open wormhole when at most three kills are missing; the way to a place beyond
// the borders (a home zone) is the one trip that may end out there.
#include "engine/render/LineRenderer.h"
#include "game/autopilot/FenceTactics.h"
#include "game/autopilot/WormholeTactics.h"
#include "game/support/CombatScene.h"
#include "game/world/ParticleFence.h"
#include "game/world/Wormhole.h"

namespace rk::game::testing {
namespace {

class AutopilotWayTest : public CombatScene {
 protected:
  SceneObject& At(const std::string& name, Vec2 p, const std::string& tag) {
    SceneObject& o = game.scene().CreateObject(name);
    o.transform().SetPosition({p.x, p.y, 0.0f});
    o.SetTag(tag);
    return o;
  }
  // Two pylons with a fence from `a` to `b`.
  std::pair<SceneObject*, SceneObject*> Fence(Vec2 a, Vec2 b) {
    SceneObject& pa = At("PylonA", a, "Fence");
    SceneObject& pb = At("PylonB", b, "Fence");
    pa.AddComponent<ParticleFence>().connectedGameObject = pb.ref();
    pb.AddComponent<ParticleFence>();
    return {&pa, &pb};
  }
  // A two-way pair; the play area is the square of half size 50 around the origin.
  std::pair<SceneObject*, SceneObject*> Pair(Vec2 a, Vec2 b) {
    if (game.scene().Find("BorderLine") == nullptr) {
      SceneObject& line = game.scene().CreateObject("BorderLine");
      line.AddComponent<LineRenderer>().positions = {
          {-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}};
    }
    SceneObject& wa = At("HoleA", a, "Wormhole");
    SceneObject& wb = At("HoleB", b, "Wormhole");
    wa.AddComponent<Wormhole>().connectedWormHole = wb.ref();
    wb.AddComponent<Wormhole>().connectedWormHole = wa.ref();
    return {&wa, &wb};
  }
};

TEST_F(AutopilotWayTest, AFenceAcrossThePathIsOpenedAtItsNearerPylon) {
  auto [a, b] = Fence({-10.0f, 0.0f}, {10.0f, 0.0f});
  game.Step(1);
  Scene& s = game.scene();
  EXPECT_EQ(FenceTactics::PylonInTheWay(s, {-3.0f, -10.0f}, {-3.0f, 10.0f}), a);
  EXPECT_EQ(FenceTactics::PylonInTheWay(s, {4.0f, 10.0f}, {4.0f, -10.0f}), b);
  // Beside the fence, along it, or stopping short of it: the way is clear.
  EXPECT_EQ(FenceTactics::PylonInTheWay(s, {12.0f, -10.0f}, {12.0f, 10.0f}), nullptr);
  EXPECT_EQ(FenceTactics::PylonInTheWay(s, {-5.0f, 1.0f}, {5.0f, 1.0f}), nullptr);
  EXPECT_EQ(FenceTactics::PylonInTheWay(s, {0.0f, -10.0f}, {0.0f, -1.0f}), nullptr);
  // Either pylon gone: the fence is open.
  s.Destroy(*b);
  game.Step(1);
  EXPECT_EQ(FenceTactics::PylonInTheWay(s, {-3.0f, -10.0f}, {-3.0f, 10.0f}), nullptr);
}

TEST_F(AutopilotWayTest, OfTwoFencesTheFirstOnTheWayIsOpenedFirst) {
  Fence({-10.0f, 20.0f}, {10.0f, 20.0f});
  auto [near, far] = Fence({-10.0f, 5.0f}, {10.0f, 5.0f});
  game.Step(1);
  EXPECT_EQ(FenceTactics::PylonInTheWay(game.scene(), {8.0f, 0.0f}, {8.0f, 30.0f}), far);
  (void)near;
}

TEST_F(AutopilotWayTest, AWormholeIsTakenOnlyWhenTheTripSavesFlight) {
  auto [a, b] = Pair({0.0f, -40.0f}, {0.0f, 40.0f});
  game.Step(1);
  WormholeTactics w;
  Scene& s = game.scene();
  // Next to the mouth, with the goal next to the far end: through the wormhole.
  const Vec2 via = w.Waypoint(s, {0.0f, -35.0f}, {5.0f, 42.0f});
  EXPECT_NEAR(via.x, 0.0f, 1e-4f);
  EXPECT_NEAR(via.y, -40.0f, 1e-4f);
  // The goal close by, or the far end no nearer it: straight there.
  EXPECT_NEAR(w.Waypoint(s, {0.0f, -35.0f}, {10.0f, -30.0f}).y, -30.0f, 1e-4f);
  EXPECT_NEAR(w.Waypoint(s, {-30.0f, 0.0f}, {30.0f, 0.0f}).x, 30.0f, 1e-4f);
  (void)a;
  (void)b;
}

TEST_F(AutopilotWayTest, TheKillGoalIsFinishedOnlyThroughAnOpenWormhole) {
  auto [a, b] = Pair({0.0f, -40.0f}, {0.0f, 40.0f});
  game.Step(1);
  Scene& s = game.scene();
  {
    WormholeTactics w;
    EXPECT_EQ(w.FinishingHole(s, {0.0f, 30.0f}, 2), b);
    EXPECT_EQ(w.FinishingHole(s, {0.0f, 30.0f}, 4), nullptr);  // too many kills missing
    EXPECT_EQ(w.FinishingHole(s, {0.0f, 30.0f}, 0), nullptr);  // nothing left to finish
  }
  // One end parked beyond the borders (a boss exit not yet brought in): closed.
  b->transform().SetPosition({120.0f, 0.0f, 0.0f});
  WormholeTactics w;
  EXPECT_EQ(w.FinishingHole(s, {0.0f, 30.0f}, 2), nullptr);
  EXPECT_NEAR(w.Waypoint(s, {0.0f, -35.0f}, {110.0f, 0.0f}).x, 110.0f, 1e-4f);
  (void)a;
}

TEST_F(AutopilotWayTest, TheWayToAPlaceBeyondTheBordersIsTheWormholeEndingNearIt) {
  auto [mouth, home] = Pair({30.0f, 0.0f}, {80.0f, 0.0f});  // the far end beyond the borders
  auto [parked, inside] = Pair({0.0f, 200.0f}, {-30.0f, 0.0f});
  game.Step(1);
  Scene& s = game.scene();
  WormholeTactics w;
  EXPECT_EQ(w.WayTo(s, {0.0f, 0.0f}, {95.0f, 0.0f}, 30.0f), mouth);
  EXPECT_EQ(w.WayTo(s, {0.0f, 0.0f}, {200.0f, 0.0f}, 30.0f), nullptr);  // no end near the place
  // A mouth parked outside the play area is closed; only the mouth has to be inside.
  EXPECT_EQ(w.WayTo(s, {0.0f, 0.0f}, {-30.0f, 10.0f}, 30.0f), nullptr);
  EXPECT_EQ(w.WayTo(s, {0.0f, 0.0f}, {0.0f, 210.0f}, 30.0f), inside);
  // The ordinary finishing trip still wants both ends inside.
  EXPECT_EQ(w.FinishingHole(s, {30.0f, 0.0f}, 1), nullptr);
  (void)home;
  (void)parked;
}

}  // namespace
}  // namespace rk::game::testing
