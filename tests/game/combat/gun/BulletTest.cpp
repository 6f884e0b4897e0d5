// Bullets in play: a hit deals the bullet's damage through its Health and sends the bullet
// back to the ring inactive; bullets too slow or too fast are retired; hours of fire keep
// the object count and the heap flat.
#include <malloc.h>

#include <cmath>
#include <set>

#include "game/combat/gun/GunScene.h"

namespace rk::game::gun {
namespace {

TEST_F(GunScene, HitDealsTheBulletsDamageAndDeactivatesIt) {
  State(3);
  ObjectShooter& gun = Rocket();
  Health& target = Target({0, 6}, 1000);
  game.Step(1);
  gun.FireBullet();
  SceneObject* bullet = gun.newObject.get();
  const float fixedDamage = Health::Of(*bullet)->fixedHealthChange;
  const float before = target.currentHealth;
  game.RunFor(1.0f);
  // The fixed damage plus a small impact of the light bullet.
  EXPECT_LE(target.currentHealth - before, fixedDamage);
  EXPECT_GT(target.currentHealth - before, fixedDamage - 2.0f);
  ASSERT_TRUE(gun.newObjectList[0]);  // deactivated for reuse, not destroyed
  EXPECT_FALSE(bullet->ActiveSelf());
  EXPECT_FALSE(bullet->Get<Bullet>()->IsScheduled());
  // The hit showed sparks (an instance of the bullet's spark ring).
  EXPECT_GE(Health::Of(*bullet)->collisionSparkInstanceI, 1);

  // Relaunched by the gun it flies and hits again, with full health.
  for (int i = 1; i < 20; ++i) gun.FireBullet();
  game.RunFor(1.0f);
  const float afterRound = target.currentHealth;
  gun.FireBullet();
  EXPECT_EQ(gun.newObject.get(), bullet);
  EXPECT_TRUE(bullet->ActiveSelf());
  EXPECT_FLOAT_EQ(Health::Of(*bullet)->currentHealth, Health::Of(*bullet)->maxHealth);
  game.RunFor(1.0f);
  EXPECT_FALSE(bullet->ActiveSelf());
  EXPECT_LT(target.currentHealth, afterRound + fixedDamage + 0.5f);
}

TEST_F(GunScene, TooSlowOrTooFastBulletsAreRetired) {
  State(1);
  ObjectShooter& gun = Rocket();
  const float minimum = gun.prefabToSpawnA.get()->Get<Bullet>()->minimumSpeed;
  ASSERT_GT(minimum, 0.0f);
  gun.FireBullet();
  gun.FireBullet();
  gun.FireBullet();
  SceneObject* slow = gun.newObjectList[0].get();
  SceneObject* fast = gun.newObjectList[1].get();
  SceneObject* normal = gun.newObjectList[2].get();
  slow->body->SetVelocity({0, minimum * 0.5f});
  fast->body->SetVelocity({0, 55.0f});
  game.RunFor(0.25f);
  EXPECT_FALSE(slow->ActiveSelf());
  EXPECT_FALSE(fast->ActiveSelf());
  EXPECT_TRUE(normal->ActiveSelf());
  // Still in the ring: reused in turn, and checked again in their new flight.
  for (int i = 3; i < 20; ++i) gun.FireBullet();
  gun.FireBullet();
  EXPECT_EQ(gun.newObject.get(), slow);
  EXPECT_TRUE(slow->ActiveSelf());
  EXPECT_TRUE(slow->Get<Bullet>()->IsScheduled("CheckVelocity"));
  slow->body->SetVelocity({60.0f, 0});
  game.RunFor(0.25f);
  EXPECT_FALSE(slow->ActiveSelf());
}

TEST_F(GunScene, BulletsLiveAsLongAsTheRocket) {
  State(5);
  ObjectShooter& gun = Rocket();
  for (int i = 0; i < 25; ++i) gun.FireBullet();
  ASSERT_EQ(gun.newObjectList.size(), 20u);
  auto countBullets = [&] {
    int n = 0;
    game.scene().ForEachObject([&](SceneObject& o) { n += o.name() == "BulletE" ? 1 : 0; });
    return n;
  };
  EXPECT_EQ(countBullets(), 40);
  game.scene().Destroy(*rocket);
  game.RunFor(2.5f);
  EXPECT_EQ(countBullets(), 0);
}

// Ten minutes of continuous fire at the double weapon on targets that never die: bullets
// hit, spark, retire and return; nothing accumulates.
TEST_F(GunScene, TenMinutesOfFireStayFlat) {
  State(5);
  ObjectShooter& gun = Rocket();
  for (int i = 0; i < 5; ++i) {
    Health& t = Target({-4.0f + 2.0f * static_cast<float>(i), 8.0f}, 1e9f, 1e6f);
    t.maxHealth = 1e9f;
  }
  game.Press("Left Shift");
  game.RunFor(60.0f);
  const size_t objects = game.scene().ObjectCount();
  [[maybe_unused]] const size_t heap = mallinfo2().uordblks;
  const int ringBefore = gun.newObjectI;
  std::set<SceneObject*> bullets;
  for (int minute = 1; minute < 10; ++minute) {
    game.RunFor(60.0f);
    EXPECT_EQ(game.scene().ObjectCount(), objects) << "minute " << minute;
  }
  for (const auto& r : gun.newObjectList) bullets.insert(r.get());
  for (const auto& r : gun.newObject2List) bullets.insert(r.get());
  EXPECT_EQ(ringBefore, 20);
  EXPECT_EQ(gun.newObjectList.size(), 20u);
  EXPECT_EQ(gun.newObject2List.size(), 20u);
  EXPECT_EQ(bullets.size(), 40u);
  EXPECT_EQ(bullets.count(nullptr), 0u);
#if !defined(__SANITIZE_ADDRESS__)
  // The heap in use may wobble by a few blocks (log lines, container slack), not grow.
  EXPECT_LT(static_cast<double>(mallinfo2().uordblks), static_cast<double>(heap) + 64 * 1024);
#endif
  EXPECT_GT(game.game().time().time(), 599.0);
}

}  // namespace
}  // namespace rk::game::gun
