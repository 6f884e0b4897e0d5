// The nebula and fire hazards of the levels: a toxic cloud burns what sits in it while a plain
// gas cloud is only scenery; a fire core looses a hellwind where it dies that burns what is
// close and spares what is far.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/ai/CraftFixture.h"

namespace rk::game::testing {
namespace {

struct CloudCase {
  const char* cloud;
  float minLoss, maxLoss;
  float at = 1.0f;
};

class HazardsTest : public CraftArena {
 protected:
  HazardsTest() {
    SceneObject& cam = game.scene().CreateObject("MainCamera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<Camera>().orthographicSize = 10.0f;
  }
  Health& RocketHealth() {
    Health& h = player->AddComponent<Health>();
    h.healthbarPrefab = Template("HealthBar");
    h.maxHealth = 100.0f;
    return h;
  }
};

class CloudTest : public HazardsTest, public ::testing::WithParamInterface<CloudCase> {};

TEST_P(CloudTest, ToxicCloudBurnsTheRocketInsideItOnlyAndGasNever) {
  const CloudCase& c = GetParam();
  Health& rocket = RocketHealth();
  ASSERT_NE(game.scene().Instantiate(Template(c.cloud), {c.at, 0.0f, 0.0f}, 0.0f), nullptr);
  game.RunFor(5.0f);
  const float lost = rocket.maxHealth - rocket.currentHealth;
  EXPECT_GE(lost, c.minLoss);
  EXPECT_LE(lost, c.maxLoss);
}

INSTANTIATE_TEST_SUITE_P(Clouds, CloudTest,
                         ::testing::Values(CloudCase{"ToxicCloud", 4.0f, 30.0f, 1.5f},
                                           CloudCase{"ToxicCloud", 0.0f, 0.0f, 8.0f},
                                           CloudCase{"GasCloud", 0.0f, 0.0f, 1.0f}),
                         [](const auto& info) {
                           return std::string(info.param.cloud) +
                                  std::to_string(int(info.param.at * 10));
                         });

struct BurstCase {
  float distance;
  bool burnt;
};

class FireCoreTest : public HazardsTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(FireCoreTest, DyingCoreLoosesAHellwindThatBurnsOnlyWhatIsClose) {
  const BurstCase& c = GetParam();
  Health& rocket = RocketHealth();
  SceneObject* core =
      game.scene().Instantiate(Template("FireCore"), {c.distance, 0.0f, 0.0f}, 0.0f);
  ASSERT_NE(core, nullptr);
  SceneObject* body = core->FindChild("Core");
  ASSERT_NE(body, nullptr);
  Health* h = Health::Of(*body);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->deathContributesToGoal);
  game.RunFor(1.5f);
  const float before = rocket.currentHealth;
  h->AdjustHealth(-999.0f, nullptr, true);
  game.RunFor(3.0f);  // the vent notices within a second; the burst flies and cools
  const float lost = before - rocket.currentHealth;
  if (c.burnt) {
    EXPECT_GT(lost, 2.0f);
    EXPECT_LT(lost, 30.0f);
  } else {
    EXPECT_LT(lost, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Bursts, FireCoreTest,
                         ::testing::Values(BurstCase{3.0f, true}, BurstCase{18.0f, false}),
                         [](const auto& info) {
                           return "At" + std::to_string(int(info.param.distance));
                         });

}  // namespace
}  // namespace rk::game::testing
