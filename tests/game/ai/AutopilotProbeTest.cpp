// The probe's tally of what the rocket lost: health and shield points from every source, only
// what was really lost, and still there once the rocket is gone.
#include <memory>

#include "game/autopilot/AutopilotProbe.h"
#include "game/equipment/EquipmentScene.h"

namespace rk::game {
namespace {

class AutopilotProbeTest : public equipment::EquipmentScene {};

TEST_F(AutopilotProbeTest, TalliesHealthAndShieldPointsLost) {
  State(1, 3, 1);  // two shield rings
  SceneObject& r = Rocket();
  game.Step(3);
  std::shared_ptr<AutopilotTally> tally = r.AddComponent<AutopilotProbe>().tally;
  game.Step(1);
  Health* hull = Health::Of(r);
  ASSERT_EQ(Rings().size(), 2u);
  Health* ring = Health::Of(*Rings()[0]);
  ASSERT_NE(ring, nullptr);

  hull->AdjustHealth(-10.0f, nullptr, false);
  hull->AdjustHealth(-40.0f, nullptr, false);  // the rocket loses at most 15 per call
  hull->AdjustHealth(+5.0f, nullptr, false);   // healing takes nothing back
  EXPECT_FLOAT_EQ(tally->damageTaken, 25.0f);

  const float ringLeft = ring->currentHealth;
  ring->AdjustHealth(-999.0f, nullptr, true);  // a ring destroyed counts what it had, no more
  EXPECT_FLOAT_EQ(tally->damageTaken, 25.0f + ringLeft);

  // The blow that destroys the rocket (and its probe) still counts.
  const float hullLeft = hull->currentHealth;
  hull->AdjustHealth(-999.0f, nullptr, true);
  game.Step(1);
  EXPECT_EQ(game.scene().FindWithTag("Player"), nullptr);
  EXPECT_FLOAT_EQ(tally->damageTaken, 25.0f + ringLeft + hullLeft);
  EXPECT_EQ(tally->hitsTaken, 0);
}

}  // namespace
}  // namespace rk::game
