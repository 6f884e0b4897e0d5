// Rocks and debris set drifting: the one-off push and spin, the random size, the spin kept
// up at an interval below its cap, and a random starting health that really holds.
#include <cmath>

#include "game/support/CombatScene.h"
#include "game/world/DriftingObjects.h"

namespace rk::game::testing {
namespace {

class DriftingObjectsTest : public CombatScene {
 protected:
  SceneObject& Rock(Vec2 at, float mass) {
    SceneObject& rock = Ball("Rock", at, mass, 10, 0.5f);
    rock.Get<Body>()->drag = 0.0f;
    game.Step(1);  // the body takes its set mass
    return rock;
  }
};

TEST_F(DriftingObjectsTest, AFixedDriftIsOneKickAlongItsVectorWithTheSpinOfItsMass) {
  // The drift force acts for one physics step: m x vector x moveSpeed x 50 for 0.02 s gives
  // the body the speed moveSpeed x |vector|, whatever its mass.
  for (float mass : {0.5f, 2.0f}) {
    SceneObject& rock = Rock({0.0f, 0.0f}, mass);
    auto& drift = rock.AddComponent<DriftingObjects>();
    drift.randomiseMoveSpeed = false;
    drift.randomiseTorqueSpeed = false;
    drift.randomiseDimensions = false;
    drift.moveSpeedX = 0.6f;
    drift.moveSpeedY = -0.8f;
    drift.moveSpeed = 2.0f;
    game.Step(3);
    const Vec2 v = rock.Get<Body>()->Velocity();
    EXPECT_NEAR(v.x, 1.2f, 0.05f) << "mass " << mass;
    EXPECT_NEAR(v.y, -1.6f, 0.05f) << "mass " << mass;
    EXPECT_FLOAT_EQ(drift.torqueFloat, mass * mass * 5.0f);
    EXPECT_GT(rock.Get<Body>()->AngularVelocity(), 0.0f);
    EXPECT_EQ(rock.transform().localScale().x, 1.0f);
    game.scene().Destroy(rock);
    game.Step(1);
  }
}

TEST_F(DriftingObjectsTest, ARandomDriftHasUnitDirectionAndARandomSize) {
  SceneObject& rock = Rock({0.0f, 0.0f}, 1.0f);
  rock.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  auto& drift = rock.AddComponent<DriftingObjects>();
  drift.moveSpeed = 1.5f;
  game.Step(3);
  EXPECT_NEAR(Length(drift.moveVector), 1.0f, 1e-4f);
  EXPECT_NEAR(Length(rock.Get<Body>()->Velocity()), 1.5f, 0.05f);
  const float spin = std::fabs(drift.torqueFloat);
  EXPECT_GE(spin, 0.5f * 5.0f);
  EXPECT_LE(spin, 2.0f * 5.0f);
  for (float s : {rock.transform().localScale().x, rock.transform().localScale().y}) {
    EXPECT_GE(s, 1.4f);
    EXPECT_LE(s, 2.6f);
  }
}

TEST_F(DriftingObjectsTest, TheSpinIsToppedUpOnlyBelowItsCap) {
  SceneObject& rock = Rock({0.0f, 0.0f}, 1.0f);
  rock.Get<Body>()->angularDrag = 2.0f;
  auto& drift = rock.AddComponent<DriftingObjects>();
  drift.randomiseTorqueSpeed = false;
  drift.randomiseDimensions = false;
  drift.torqueSpeed = 0.1f;
  drift.torqueInterval = 0.1f;
  game.Step(2);
  const float kick = rock.Get<Body>()->AngularVelocity();  // what one top-up adds
  ASSERT_GT(kick, 0.0f);
  // Uncapped, a top-up every 0.1 s against this drag settles near 5.5 kicks; the cap of two
  // kicks holds it below three.
  drift.maxAngularVelocity = 2.0f * kick;
  game.RunFor(6.0f);
  const float w = rock.Get<Body>()->AngularVelocity();
  EXPECT_GT(w, kick);
  EXPECT_LT(w, 3.0f * kick);

  // Without the player the top-ups stop and the drag wins.
  game.scene().Destroy(*player);
  game.RunFor(5.0f);
  EXPECT_LT(std::fabs(rock.Get<Body>()->AngularVelocity()), 0.05f * kick);
}

TEST_F(DriftingObjectsTest, ARandomStartingHealthIsRealAndNeverZero) {
  for (int i = 0; i < 8; ++i) {
    SceneObject& rock = Rock({3.0f * static_cast<float>(i), 10.0f}, 1.0f);
    Health& health = AddHealth(rock, 50.0f);
    rock.AddComponent<DriftingObjects>().randomHealth = true;
    game.Step(2);
    EXPECT_GE(health.currentHealth, 5.0f - 1e-3f);
    EXPECT_LT(health.currentHealth, 50.0f);
    EXPECT_NEAR(health.percentageHealth, health.currentHealth / 50.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace rk::game::testing
