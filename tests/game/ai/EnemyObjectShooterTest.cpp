// The keyboard-fired gun: its rate, its bullet selection and its direction of fire.
#include <gtest/gtest.h>

#include <vector>

#include "game/ai/CraftFixture.h"
#include "game/ai/EnemyObjectShooter.h"

namespace rk::game::testing {
namespace {

// Checks a gun that fires while its key is held, using bullet templates for the rate and speed.
// Gun() mounts it on a moving, drag-free carrier and preselects bullet A; each test then steps the
// game once before pressing keys and reads the shot count, the selection or the spawned bullet.
class EnemyObjectShooterTest : public CraftArena {
 protected:
  EnemyObjectShooter& Gun(float rotation, Vec2 carrierVelocity = {0.0f, 0.0f}) {
    SceneObject& carrier = Ball("Carrier", {0.0f, -5.0f}, 1.0f, 0, 0.5f);
    carrier.Get<Body>()->drag = 0.0f;
    game.Step();
    carrier.Get<Body>()->SetVelocity(carrierVelocity);
    SceneObject& gun = game.scene().CreateObject("Gun", &carrier);
    gun.transform().SetRotation(rotation);
    auto& g = gun.AddComponent<EnemyObjectShooter>();
    g.keyToPress = "G";
    g.prefabToSpawnA = Template("BulletA");  // creationRate 0.16
    g.prefabToSpawnB = Template("BulletC");
    g.bulletA = true;
    return g;
  }
};

TEST_F(EnemyObjectShooterTest, AHeldKeyFiresAtTheBulletsRateFromTheFirstFrame) {
  EnemyObjectShooter& g = Gun(0.0f);
  game.Step();
  EXPECT_FLOAT_EQ(g.creationRate, 0.16f);
  game.Press("G");
  game.Step();
  EXPECT_EQ(g.shotsFired, 1);
  // 0.98 / 0.16 is about 6.1, so at most six shots follow the first, seven in all; the lower bound
  // of six tolerates one lost to frame timing.
  game.RunFor(0.98f);
  EXPECT_GE(g.shotsFired, 6);
  EXPECT_LE(g.shotsFired, 7);
  game.Release("G");
  const int held = g.shotsFired;
  game.RunFor(1.0f);
  EXPECT_EQ(g.shotsFired, held);
}

TEST_F(EnemyObjectShooterTest, TheLaterOfTwoSelectionKeysWins) {
  EnemyObjectShooter& g = Gun(0.0f);
  game.Step();
  game.Press("A");
  game.Press("B");
  game.Step();
  EXPECT_EQ(g.prefabToSpawn.get(), g.prefabToSpawnB.get());
  // A is still held, so releasing B alone must bring the selection back to A.
  game.Release("B");
  game.Step();
  EXPECT_EQ(g.prefabToSpawn.get(), g.prefabToSpawnA.get());
}

TEST_F(EnemyObjectShooterTest, AGunTurnedNinetyDegreesFiresAlongMinusXWithItsCarriersVelocity) {
  EnemyObjectShooter& g = Gun(90.0f, {0.0f, 3.0f});
  game.Step();
  game.Press("G");
  game.Step();
  game.Release("G");
  std::vector<SceneObject*> bullets = game.scene().FindAllWithTag("Bullet");
  ASSERT_EQ(bullets.size(), 1u);
  game.Step();
  const Vec2 v = bullets[0]->Get<Body>()->Velocity();
  // A quarter turn counter-clockwise takes the unrotated +y firing direction to -x; the carrier's
  // 3 units of upward speed appear unchanged in y.
  EXPECT_NEAR(v.x, -50.0f * g.shootSpeed, 0.6f);
  EXPECT_NEAR(v.y, 3.0f, 0.3f);
}

TEST_F(EnemyObjectShooterTest, WithNoBulletChosenTheKeyFiresNothing) {
  EnemyObjectShooter& g = Gun(0.0f);
  // Undoes the preselection from Gun() before the gun's first step.
  g.bulletA = false;
  game.Step();
  game.Press("G");
  game.RunFor(0.5f);
  EXPECT_EQ(g.shotsFired, 0);
}

}  // namespace
}  // namespace rk::game::testing
