// The rocket's thrust flames: how often the rings puff by thrust (never more than ten a second,
// braking included) and how the lower quality levels thin them out.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Game.h"
#include "engine/core/Quality.h"
#include "game/player/FlightFixture.h"
#include "game/player/Push.h"

namespace rk::game::testing {
namespace {

class PushFlamesTest : public FlightTest {
 protected:
  void MakeFlamingRocket() {
    MakeRocket();
    push->flamePrefab = game.game().scenes().Template("RocketFlame");
    game.Step(1);
    ASSERT_GE(push->flame_FW_Instance.max, 2) << "the ring must hold two flames to count puffs";
  }

  // Puffs of a ring over `seconds`: one step of the ring moves its slot index on.
  int CountPuffs(const PushRing& ring, float seconds, float heldThrust = kNoHold) {
    int puffs = 0;
    int slot = ring.j;
    const int frames = static_cast<int>(seconds / game.frameTime());
    for (int f = 0; f < frames; ++f) {
      if (heldThrust != kNoHold) push->actualPower = heldThrust;
      game.Step(1);
      if (ring.j != slot) ++puffs;
      slot = ring.j;
    }
    return puffs;
  }

  static constexpr float kNoHold = 1.0e9f;
};

// Tap flying brakes with up to the full power backwards; the flames then puff at most ten
// times a second, however close the braking comes to the point where the re-arm delay would
// vanish (0.9 of the power). Forward thrust puffs faster the harder it pushes.
TEST_F(PushFlamesTest, PuffRateFollowsThrustAndNeverExceedsTenASecond) {
  struct Case {
    float share;  // thrust as a share of full power
    float delay;  // expected time between puffs
  };
  const std::vector<Case> cases = {
      {1.0f, 0.1f},  {0.5f, 0.6f},   {-0.5f, 0.4f}, {-0.8f, 0.1f},
      {-0.9f, 0.1f}, {-0.95f, 0.1f}, {-1.0f, 0.1f},
  };
  game.game().quality().SetLevel(3);
  MakeFlamingRocket();
  // Tap flying holds the thrust between its updates; the test holds it for the whole run.
  push->Cancel("EasyFly");
  push->easyFlyActive = true;
  const float seconds = 6.0f;
  for (const Case& c : cases) {
    const float thrust = c.share * push->power;
    const PushRing& ring = c.share > 0.0f ? push->flame_FW_Instance : push->flame_BW1_Instance;
    CountPuffs(ring, 1.0f, thrust);  // the previous case's timer runs out
    const int puffs = CountPuffs(ring, seconds, thrust);
    // A timer fires at the first frame at or after its due time: up to a frame late.
    const float slowest = seconds / (c.delay + game.frameTime());
    const float fastest = seconds / c.delay;
    EXPECT_GE(puffs, static_cast<int>(slowest) - 1) << c.share;
    EXPECT_LE(puffs, static_cast<int>(fastest) + 1) << c.share;
  }
}

TEST_F(PushFlamesTest, NoFlameBelowATenthOfThePower) {
  game.game().quality().SetLevel(3);
  MakeFlamingRocket();
  push->Cancel("EasyFly");
  push->easyFlyActive = true;
  const float weak = 0.09f * push->power;
  EXPECT_EQ(CountPuffs(push->flame_FW_Instance, 3.0f, weak), 0);
  EXPECT_EQ(CountPuffs(push->flame_BW1_Instance, 3.0f, -weak), 0);
}

// At quality 0 one flame step in five puffs, at quality 1 one in two, above that every one:
// at full thrust (a step every 0.1 s) over 40 s, whatever the seed.
TEST_F(PushFlamesTest, LowQualityThinsTheFlames) {
  struct Case {
    int quality;
    int fewest, most;
  };
  // 340 to 400 steps; the bounds lie about four standard deviations from the mean.
  const std::vector<Case> cases = {{0, 38, 100}, {1, 130, 212}, {2, 330, 401}, {5, 330, 401}};
  MakeFlamingRocket();
  game.Press("Space");
  for (uint64_t seed : {1u, 7u, 1234u}) {
    game.game().random().Seed(seed);
    for (const Case& c : cases) {
      game.game().quality().SetLevel(c.quality);
      CountPuffs(push->flame_FW_Instance, 0.5f);
      const int puffs = CountPuffs(push->flame_FW_Instance, 40.0f);
      EXPECT_GE(puffs, c.fewest) << "quality " << c.quality << ", seed " << seed;
      EXPECT_LE(puffs, c.most) << "quality " << c.quality << ", seed " << seed;
      // The rocket flies off at full thrust; bring it back so the run stays near the origin.
      rocket->transform().SetPosition({0, 0, 0});
      RocketBody().SetVelocity({0, 0});
    }
  }
}

}  // namespace
}  // namespace rk::game::testing
