// The periodic effect of a lava vent: made near the player only, at its interval.
#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "game/components/ParticleEmissions.h"
#include "game/support/CombatScene.h"

namespace rk::game::testing {
namespace {

class ParticleEmissionsTest : public CombatScene {
 protected:
  ParticleEmissions& Vent(float interval) {
    SceneObject& o = game.scene().CreateObject("Vent");
    auto& e = o.AddComponent<ParticleEmissions>();
    e.emissionParticlePrefab = Template("LavaPuffBurst");
    e.emissionInterval = interval;
    return e;
  }
};

TEST_F(ParticleEmissionsTest, EmitsAtItsIntervalOnlyWhileThePlayerIsNear) {
  player->transform().SetPosition({10.0f, 0.0f, 0.0f});
  ParticleEmissions& vent = Vent(0.5f);
  game.Step(1);
  EXPECT_EQ(vent.emissions, 1);  // at once when it starts
  ASSERT_TRUE(vent.emittedParticle);
  EXPECT_EQ(vent.emittedParticle->name(), "LavaPuffBurst");
  game.RunFor(1.1f);
  EXPECT_EQ(vent.emissions, 3);
  // Out of reach: nothing more is made, and it only looks again about every 2 s.
  player->transform().SetPosition({40.0f, 0.0f, 0.0f});
  game.RunFor(4.0f);
  const int far = vent.emissions;
  EXPECT_LE(far, 4);
  game.RunFor(4.0f);
  EXPECT_EQ(vent.emissions, far);
  player->transform().SetPosition({20.0f, 0.0f, 0.0f});
  game.RunFor(2.3f);
  EXPECT_GE(vent.emissions, far + 1);
}

TEST_F(ParticleEmissionsTest, NoPlayerStopsItAndAZeroIntervalIsRaised) {
  ParticleEmissions& vent = Vent(0.0f);
  game.Step(1);
  EXPECT_FLOAT_EQ(vent.emissionInterval, ParticleEmissions::kShortestInterval);
  EXPECT_TRUE(game.game().log().Contains("ParticleEmissions: emissionInterval raised to 0.1"));
  game.RunFor(0.5f);
  EXPECT_NEAR(vent.emissions, 6, 1);
  // Without a player the chain ends.
  game.scene().Destroy(*player);
  game.RunFor(0.2f);
  const int made = vent.emissions;
  game.RunFor(2.0f);
  EXPECT_EQ(vent.emissions, made);
}

}  // namespace
}  // namespace rk::game::testing
