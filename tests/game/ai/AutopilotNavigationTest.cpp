// The autopilot's way around planets: a path into a planet is turned to pass it, a path that
// misses it (behind, beside, or ending short of it) is left alone, and a rocket too close to
// the ground is steered away from it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Presentation.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/TestGame.h"
#include "game/autopilot/AutopilotNavigation.h"

namespace rk::game::testing {
namespace {

float CrossZ(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

TEST(AutopilotNavigationTest, PathsRoundAPlanet) {
  TestGame game;
  Presentation::Install(game.game());
  game.LoadEmptyScene();
  // The tinted planet at scale 1: ground of radius 3 at (10, 0) in a field of radius 14.
  const Vec2 centre{10.0f, 0.0f};
  game.scene().Instantiate(game.game().scenes().Template("PlanetTinted"),
                           {centre.x, centre.y, 0.0f}, 0.0f);
  game.Step(1);
  const float ground = 3.0f;

  struct Case {
    const char* what;
    Vec2 at, wanted;
    float goal;
    bool turned;
  };
  const Case cases[] = {
      {"straight at it", {0, 0}, {10, 0}, 30, true},
      {"grazing it", {0, 2}, {10, 0}, 30, true},
      {"behind the rocket", {0, 0}, {-10, 0}, 30, false},
      {"beside the path", {0, 8}, {10, 0}, 30, false},
      {"goal short of it", {0, 0}, {10, 0}, 4, false},
      {"taking off from it", {10, 3.5f}, {0.5f, 10}, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec2 out = AutopilotNavigation::AroundPlanets(game.scene(), c.at, c.wanted, c.goal);
    EXPECT_NEAR(Length(out), Length(c.wanted), 1e-3f);  // the speed is kept
    if (!c.turned) {
      EXPECT_NEAR(out.x, c.wanted.x, 1e-4f);
      EXPECT_NEAR(out.y, c.wanted.y, 1e-4f);
      continue;
    }
    // The new line passes the ground with room to spare, still heading onwards.
    const Vec2 dir = Normalized(out);
    EXPECT_GT(std::fabs(CrossZ(dir, centre - c.at)), ground + 1.0f);
    EXPECT_GT(Dot(dir, Normalized(c.wanted)), 0.5f);
  }

  // Skimming the ground and sinking towards it: the answer climbs away from it.
  const Vec2 low{10.0f, 4.0f};
  const Vec2 out = AutopilotNavigation::AroundPlanets(game.scene(), low, {10, -2}, 30);
  EXPECT_GT(Dot(out, low - centre), 0.0f);
}

}  // namespace
}  // namespace rk::game::testing
