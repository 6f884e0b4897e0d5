// Missile flight: thrust that decays, homing on the lock marker (and only when a marker
// existed at launch), flying straight on once the target dies, and the hit.
#include <cmath>

#include "engine/core/Game.h"
#include "game/combat/missiles/MissileScene.h"

namespace rk::game::missiles {
namespace {

TEST_F(MissileScene, HeadingTowardsPointsTheNoseAlongTheOffset) {
  struct Case {
    Vec2 offset;
    float heading;
  };
  for (const Case& c :
       {Case{{0, 1}, 0.0f}, Case{{1, 0}, -90.0f}, Case{{-1, 0}, 90.0f}, Case{{0, -1}, -180.0f}}) {
    EXPECT_NEAR(DeltaAngle(Missile::HeadingTowards(c.offset), c.heading), 0.0f, 1e-3f);
  }
}

TEST_F(MissileScene, ThrustDecaysAndTheMissileDetonatesAtTheEndOfItsFlight) {
  State(2);
  MissileShooter& launcher = Rocket();
  launcher.ShootMissile1();
  SceneObject* missile = launcher.spawnInstance.get();
  ASSERT_NE(missile, nullptr);
  Missile* m = missile->Get<Missile>();
  game.Step(1);
  const float power = m->power;
  game.RunFor(1.0f);
  EXPECT_LT(m->power, power);
  EXPECT_GT(Dot(missile->body->Velocity(), missile->transform().Up()), 10.0f);  // fast, nose first
  const double launched = game.game().time().time() - 1.02;
  while (missile->ActiveSelf() && game.game().time().time() - launched < m->lifetime + 1.0) {
    game.Step(1);
  }
  // Retired to the ring at the end of its flight, with its explosion.
  EXPECT_FALSE(missile->ActiveSelf());
  EXPECT_NEAR(game.game().time().time() - launched, m->lifetime, 0.05);
  EXPECT_NE(game.scene().Find("MissileExplosion"), nullptr);
}

TEST_F(MissileScene, AHomingMissileHitsAMovingTarget) {
  State(3);
  MissileShooter& launcher = Rocket();
  SceneObject& enemy = Enemy("Fighter", {-8, 15}, 2.0f, "HostileLife", {4, 0});
  Health* health = enemy.Get<Health>();
  game.RunFor(0.3f);  // the automatic lock takes it
  ASSERT_EQ(Locked(), &enemy);
  launcher.ShootMissile2();  // the right missile turns away from it at launch
  game.RunFor(4.0f);
  EXPECT_LT(health->currentHealth, health->maxHealth);
}

TEST_F(MissileScene, WithoutALockAtLaunchAMissileNeverHomes) {
  State(3);
  MissileShooter& launcher = Rocket();
  launcher.ShootMissile1();
  SceneObject* missile = launcher.spawnInstance.get();
  const float heading = missile->transform().rotation();
  game.RunFor(0.15f);  // its first re-aim found no lock
  // A lock appears a moment later, far off the missile's course.
  SceneObject& enemy = Enemy("Fighter", {12, 5});
  lock->SetTargetExternally(&enemy);
  game.RunFor(1.0f);
  EXPECT_NEAR(DeltaAngle(heading, missile->transform().rotation()), 0.0f, 1e-3f);
}

TEST_F(MissileScene, WhenItsTargetDiesTheMissileFliesStraightOn) {
  State(4);
  MissileShooter& launcher = Rocket();
  SceneObject& enemy = Enemy("Fighter", {10, 12});
  game.RunFor(0.3f);
  ASSERT_EQ(Locked(), &enemy);
  launcher.ShootMissile1();
  SceneObject* missile = launcher.spawnInstance.get();
  game.RunFor(0.4f);
  enemy.Get<Health>()->AdjustHealth(-999.0f, nullptr, true);
  game.RunFor(0.25f);  // the marker removes itself; the next re-aim finds none
  EXPECT_EQ(game.scene().FindWithTag("TargetSquare"), nullptr);
  const float heading = missile->transform().rotation();
  const Vec2 velocity = missile->body->Velocity();
  game.RunFor(1.0f);
  EXPECT_NEAR(DeltaAngle(heading, missile->transform().rotation()), 0.0f, 1e-3f);
  // Its course bends no more: the velocity turns towards the nose only.
  EXPECT_GT(Dot(Normalized(missile->body->Velocity()), Normalized(velocity)), 0.95f);
}

}  // namespace
}  // namespace rk::game::missiles
