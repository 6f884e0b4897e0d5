// The autopilot's fight near planets: a target behind a planet is reached round it while one
// on the near side is shot straight; an ammonite is shot from outside its range when the guns
// reach that far, and a charging one's range is left only while there is time to get out.
#include <gtest/gtest.h>

#include "engine/core/Game.h"
#include "engine/render/Presentation.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/TestGame.h"
#include "game/autopilot/AmmoniteTactics.h"
#include "game/autopilot/PlanetTactics.h"
#include "game/creatures/Ammonite.h"

namespace rk::game::testing {
namespace {

TEST(AutopilotPlanetFightTest, TargetsBehindAPlanetAreReachedRoundIt) {
  TestGame game;
  Presentation::Install(game.game());
  game.LoadEmptyScene();
  // The tinted planet at scale 1: ground of radius 3 at the origin.
  game.scene().Instantiate(game.game().scenes().Template("PlanetTinted"), {0.0f, 0.0f, 0.0f},
                           0.0f);
  game.Step(1);
  const std::vector<PlanetDisc> discs = PlanetTactics::Discs(game.scene());
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_NEAR(discs[0].radius, 3.0f, 1e-4f);

  struct Case {
    const char* what;
    Vec2 from, to;
    bool detour;
  };
  const Case cases[] = {
      {"across the planet", {-12, 0}, {12, 1}, true},
      {"an ammonite on the far side", {-12, 0}, {3, 0.2f}, true},
      {"an ammonite on the near side", {-12, 0}, {-3, 0.2f}, false},
      {"an ammonite on the side the rocket is over", {-8, 8}, {-2, 2.2f}, false},
      {"a clear line above it", {-12, 7}, {12, 7}, false},
      {"the planet behind the rocket", {6, 0}, {16, 0}, false},
  };
  for (const Case& c : cases) {
    Vec2 waypoint{0.0f, 0.0f};
    EXPECT_EQ(PlanetTactics::Detour(discs, c.from, c.to, waypoint), c.detour) << c.what;
    if (!c.detour) continue;
    // Off the ground with room to spare, and a step round from where the rocket is.
    EXPECT_GT(Length(waypoint), 3.0f + PlanetTactics::kMargin) << c.what;
    EXPECT_LT(Distance(waypoint, c.from), Distance(c.to, c.from)) << c.what;
  }
}

TEST(AutopilotPlanetFightTest, AChargingAmmoniteIsLeftWhileThereIsTime) {
  TestGame game;
  game.LoadEmptyScene();
  SceneObject& o = game.scene().CreateObject("Ammonite");
  Ammonite& a = o.AddComponent<Ammonite>();
  a.attackRange = 12.0f;
  game.RunFor(3.0f);
  const double now = game.game().time().time();

  EXPECT_FALSE(AmmoniteTactics::Escape(game.scene(), {8.0f, 0.0f}, now)) << "not glowing";
  a.chargeStartedAt = now;
  const auto away = AmmoniteTactics::Escape(game.scene(), {8.0f, 0.0f}, now);
  ASSERT_TRUE(away);
  EXPECT_NEAR(away->x, 1.0f, 1e-4f);
  EXPECT_FALSE(AmmoniteTactics::Escape(game.scene(), {13.0f, 0.0f}, now)) << "out of range";
  // 0.2 s before the beam: too late from 8 units, still possible from 11.
  a.chargeStartedAt = now - (Ammonite::kChargeTime - 0.2f);
  EXPECT_FALSE(AmmoniteTactics::Escape(game.scene(), {8.0f, 0.0f}, now));
  EXPECT_TRUE(AmmoniteTactics::Escape(game.scene(), {0.0f, 11.0f}, now));
  // Shot from just outside its range, unless it reaches farther than the guns (the elder).
  EXPECT_EQ(AmmoniteTactics::StandOff(o, 16.0f), std::optional<float>(13.5f));
  a.attackRange = 22.0f;
  EXPECT_FALSE(AmmoniteTactics::StandOff(o, 16.0f));
  a.attackRange = 12.0f;
  // The beam has come: nothing more to dodge.
  a.chargeStartedAt = now - Ammonite::kChargeTime;
  EXPECT_FALSE(AmmoniteTactics::Escape(game.scene(), {8.0f, 0.0f}, now));
}

}  // namespace
}  // namespace rk::game::testing
