// The gun: bullet choice per weapon level, fire interval from the bullet template, the
// bullet ring (creation, recycling of the oldest bullet in flight, the second barrel) and
// the fire controls.
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/gun/GunScene.h"
#include "game/components/DestroyIfHostIsDead.h"

namespace rk::game::gun {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 a, Vec2 b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

Vec2 Xy(Vec3 v) {
  return {v.x, v.y};
}

TEST_F(GunScene, EachWeaponLevelFiresItsOwnTemplate) {
  struct Level {
    int primary;
    std::string prefab;
    bool doubled;
  };
  std::set<std::string> sprites;
  std::set<float> damages;
  for (const Level& level :
       {Level{1, "BulletA", false}, Level{2, "BulletB", false}, Level{3, "BulletC", false},
        Level{4, "BulletD", false}, Level{5, "BulletE", true}}) {
    SCOPED_TRACE(level.prefab);
    // A new scene each round drops the previous rocket and gun, so that no second "BulletShooter"
    // is around when the next level is tested.
    game.LoadEmptyScene();
    State(level.primary);
    ObjectShooter& gun = Rocket();
    ASSERT_TRUE(gun.prefabToSpawn);
    EXPECT_EQ(gun.prefabToSpawn.name, level.prefab);
    EXPECT_EQ(gun.doubleBullet, level.doubled);
    // Interval and speed are the template's own.
    const Bullet* tuning = gun.prefabToSpawn.get()->Get<Bullet>();
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(gun.creationRate, tuning->creationRate);
    EXPECT_FLOAT_EQ(gun.shootSpeed, tuning->shootSpeed);

    gun.FireBullet();
    ASSERT_TRUE(gun.newObject);
    SceneObject* bullet = gun.newObject.get();
    EXPECT_EQ(bullet->name(), level.prefab);
    EXPECT_TRUE(bullet->CompareTag("Bullet"));
    EXPECT_EQ(bullet->layer(), 13);
    // The second barrel's reference stays empty for the single-barrel levels 1 to 4.
    EXPECT_EQ(static_cast<bool>(gun.newObject2), level.doubled);
    // Drawn, and told apart by look and damage.
    const auto* sprite = bullet->Get<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    sprites.insert(sprite->sprite.name);
    const Health* health = Health::Of(*bullet);
    ASSERT_NE(health, nullptr);
    EXPECT_TRUE(health->pooledBullet);
    EXPECT_LT(health->fixedHealthChange, 0.0f);
    damages.insert(health->fixedHealthChange);
  }
  // All five looks must differ, while the damage check below lets two levels share a value.
  EXPECT_EQ(sprites.size(), 5u);
  EXPECT_GE(damages.size(), 4u);
}

TEST_F(GunScene, ChangeBulletTable) {
  State(3);
  ObjectShooter& gun = Rocket();
  EXPECT_EQ(gun.prefabToSpawn.name, "BulletC");
  gun.ChangeBullet(-1);  // gun off, interval and barrels kept
  EXPECT_FALSE(gun.prefabToSpawn);
  // Switching off clears only the template; the interval is still the one taken from level 3.
  EXPECT_FLOAT_EQ(gun.creationRate, gun.prefabToSpawnC.get()->Get<Bullet>()->creationRate);
  gun.FireBullet();
  // Without a template the shot creates nothing and takes no ring slot.
  EXPECT_EQ(gun.newObjectI, 0);
  gun.ChangeBullet(7);  // outside the table: keeps the current choice
  EXPECT_FALSE(gun.prefabToSpawn);
  gun.ChangeBullet(5);
  EXPECT_TRUE(gun.doubleBullet);
  // Zero is outside the table too, this time with a bullet selected, so level 5 and its two
  // barrels must survive the call.
  gun.ChangeBullet(0);
  EXPECT_EQ(gun.prefabToSpawn.name, "BulletE");
  EXPECT_TRUE(gun.doubleBullet);
  // A valid single-barrel level has to clear the flag that level 5 set.
  gun.ChangeBullet(1);
  EXPECT_FALSE(gun.doubleBullet);

  gun.ChangeSpecialWeapon(2);
  EXPECT_EQ(gun.specialWeaponToSpawn.name, "SpecialWeaponA");
  gun.ChangeSpecialWeapon(9);
  // An unknown special weapon level keeps the earlier choice, as with bullets.
  EXPECT_EQ(gun.specialWeaponToSpawn.name, "SpecialWeaponA");
  gun.ChangeSpecialWeapon(3);
  EXPECT_EQ(gun.specialWeaponToSpawn.name, "SpecialWeaponB");
  gun.ChangeSpecialWeapon(-1);
  EXPECT_FALSE(gun.specialWeaponToSpawn);
}

TEST_F(GunScene, FirstShotAtOnceThenAtTheTemplateInterval) {
  State(4);
  ObjectShooter& gun = Rocket();
  const float interval = gun.creationRate;
  ASSERT_NE(interval, 0.16f);  // not the component default: the template's value
  game.Press("Left Shift");
  game.Step(1);
  // A single frame with the key down is enough, so the first shot does not wait for an interval to
  // pass.
  EXPECT_EQ(gun.newObjectI, 1);
  const float first = gun.timeOfLastSpawn;
  // 2 s of holding at 50 frames per second: one shot per interval (rounded up to frames).
  int shots = 1;
  float last = first;
  for (int i = 0; i < 100; ++i) {
    game.Step(1);
    // A changed spawn time marks a shot. The slot counter would not do for this in general, as it
    // stops at 20 when the ring is full.
    if (gun.timeOfLastSpawn != last) {
      EXPECT_GE(gun.timeOfLastSpawn - last, interval - 1e-4f);
      // Shots happen only on frames, so one can come up to a frame of 0.02 s late.
      EXPECT_LT(gun.timeOfLastSpawn - last, interval + 0.02f + 1e-4f);
      last = gun.timeOfLastSpawn;
      ++shots;
    }
  }
  // An interval of 0.15 s, for example, is 7.5 frames and rounds up to 8, or 0.16 s; 2 / 0.16 is
  // 12.5, cut to 12, and the first shot makes 13. The small subtraction keeps an interval of whole
  // frames from rounding up to one more because of float error.
  EXPECT_NEAR(shots, static_cast<int>(2.0f / (std::ceil(interval / 0.02f - 1e-3f) * 0.02f)) + 1, 1);
  game.Release("Left Shift");
  const int held = gun.newObjectI;
  game.RunFor(1.0f);
  EXPECT_EQ(gun.newObjectI, held);
}

TEST_F(GunScene, EveryFireControlShoots) {
  State(1);
  ObjectShooter& gun = Rocket();
  auto shotsWhile = [&](auto hold, auto release) {
    const float before = gun.timeOfLastSpawn;
    hold();
    game.Step(1);
    release();
    const bool fired = gun.timeOfLastSpawn != before;
    // The pause must outlast the fire interval, or the next control's single frame could fall
    // inside it and seem dead.
    game.RunFor(0.5f);
    return fired;
  };
  EXPECT_TRUE(shotsWhile([&] { game.Press("Left Shift"); }, [&] { game.Release("Left Shift"); }));
  EXPECT_TRUE(shotsWhile([&] { game.Press("Right Shift"); }, [&] { game.Release("Right Shift"); }));
  EXPECT_TRUE(shotsWhile([&] { game.input().SetMouseButton(1, true); },
                         [&] { game.input().SetMouseButton(1, false); }));
  EXPECT_TRUE(shotsWhile([&] { game.input().SetAxisSource("TriggerRight", "gamepad", 1.0f); },
                         [&] { game.input().SetAxisSource("TriggerRight", "gamepad", 0.0f); }));
  // The on-screen button through a relay copy elsewhere (as on the level canvas).
  SceneObject& button = game.scene().CreateObject("PrimaryShootButton");
  ObjectShooter& relay = button.AddComponent<ObjectShooter>();
  game.Step(1);
  EXPECT_TRUE(shotsWhile([&] { relay.FireBulletStart(); }, [&] { relay.FireBulletEnd(); }));
  // The relay's release has to clear the flag on the real gun, otherwise it would go on firing.
  EXPECT_FALSE(gun.primaryButtonPressed);
  EXPECT_FALSE(relay.primaryButtonPressed);
  // Nothing held, or the game paused: no shot.
  EXPECT_FALSE(shotsWhile([] {}, [] {}));
  // This case comes last because the time scale stays at 0 for the rest of the test.
  game.game().time().SetTimeScale(0);
  EXPECT_FALSE(shotsWhile([&] { game.Press("Left Shift"); }, [&] { game.Release("Left Shift"); }));
}

TEST_F(GunScene, TwentyFirstShotRelaunchesTheOldestBulletFromTheGun) {
  State(1);
  // Flying left (nose turned 90 degrees) while drifting upwards.
  ObjectShooter& gun = Rocket({2, 1}, 90.0f, {0, 3});
  // A set keeps a repeated pointer once, so 20 entries after 20 shots prove that no bullet was
  // reused early.
  std::set<SceneObject*> bullets;
  for (int i = 0; i < 20; ++i) {
    gun.FireBullet();
    bullets.insert(gun.newObject.get());
    // Two steps per shot give the first bullet about 0.8 s of flight before the ring is full.
    game.Step(2);
  }
  EXPECT_EQ(bullets.size(), 20u);
  EXPECT_EQ(gun.newObjectI, 20);
  EXPECT_EQ(gun.newObjectJ, 0);
  SceneObject* first = gun.newObjectList[0].get();
  ASSERT_TRUE(first->ActiveSelf());  // still in flight, far from the gun
  EXPECT_GT(Length(Xy(first->transform().position() - gunObject->transform().position())), 5.0f);
  const size_t objects = game.scene().ObjectCount();

  gun.FireBullet();
  EXPECT_EQ(gun.newObject.get(), first);
  EXPECT_EQ(gun.newObjectJ, 1);
  EXPECT_TRUE(first->ActiveSelf());
  // No step runs between the shot and this check, so the bullet must still be exactly at the gun.
  ExpectNear(Xy(first->transform().position()), Xy(gunObject->transform().position()));
  EXPECT_NEAR(first->transform().rotation(), 90.0f, kEps);
  // The rocket's velocity plus 50 x shootSpeed along the nose.
  const Vec2 rocketVelocity = rocket->body->Velocity();
  // At 90 degrees the nose points along negative x, so a shootSpeed of 0.3, for example, would
  // give {-15, 3} with the upward drift of 3.
  ExpectNear(BulletVelocity(first), rocketVelocity + Vec2{-50.0f * gun.shootSpeed, 0.0f}, 0.01f);
  EXPECT_EQ(game.scene().ObjectCount(), objects);

  // Slots are reused oldest first and the ring never grows.
  for (int i = 1; i < 45; ++i) {
    gun.FireBullet();
    // Slot 0 was relaunched just before the loop, so shot 1 takes slot 1, shot 19 takes slot 19
    // and shot 20 returns to slot 0.
    EXPECT_EQ(gun.newObject.get(), gun.newObjectList[static_cast<size_t>(i % 20)].get());
  }
  EXPECT_EQ(gun.newObjectList.size(), 20u);
  // One reuse before the loop and 44 inside it make 45, which is two rounds of 20 and 5 more.
  EXPECT_EQ(gun.newObjectJ, 5);
  EXPECT_EQ(game.scene().ObjectCount(), objects);
}

TEST_F(GunScene, DoubleBarrelFiresPairsFromTwoRings) {
  State(5);
  ObjectShooter& gun = Rocket({0, 0}, 0.0f);
  const Vec2 muzzle = Xy(gunObject->transform().position());
  gun.FireBullet();
  ASSERT_TRUE(gun.newObject && gun.newObject2);
  const Vec2 right = Xy(gun.newObject->transform().position());
  const Vec2 left = Xy(gun.newObject2->transform().position());
  // With the nose straight up the barrels sit 0.3 to each side of the gun's origin and 0.2 behind
  // it.
  ExpectNear(right, muzzle + Vec2{0.3f, -0.2f});
  ExpectNear(left, muzzle + Vec2{-0.3f, -0.2f});
  EXPECT_NEAR(Length(right - left), 0.6f, kEps);
  // The rocket is at rest, so the velocity is the shot's own and both barrels fire in parallel.
  ExpectNear(BulletVelocity(gun.newObject.get()), {0, 50.0f * gun.shootSpeed}, 0.01f);
  ExpectNear(BulletVelocity(gun.newObject2.get()), {0, 50.0f * gun.shootSpeed}, 0.01f);
  EXPECT_TRUE(gun.newObject2->CompareTag("Bullet"));

  for (int i = 1; i < 20; ++i) gun.FireBullet();
  EXPECT_EQ(gun.newObjectList.size(), 20u);
  EXPECT_EQ(gun.newObject2List.size(), 20u);
  const size_t objects = game.scene().ObjectCount();
  SceneObject* firstRight = gun.newObjectList[0].get();
  SceneObject* firstLeft = gun.newObject2List[0].get();
  EXPECT_NE(firstRight, firstLeft);
  gun.FireBullet();
  EXPECT_EQ(gun.newObject.get(), firstRight);
  EXPECT_EQ(gun.newObject2.get(), firstLeft);
  EXPECT_EQ(gun.newObjectJ, 1);
  // Both rings must advance together, or a pair would mix bullets from different shots.
  EXPECT_EQ(gun.newObject2J, 1);
  // Thirty more shots carry both rings past their last slot and back to the start.
  for (int i = 0; i < 30; ++i) gun.FireBullet();
  EXPECT_EQ(gun.newObjectList.size(), 20u);
  EXPECT_EQ(gun.newObject2List.size(), 20u);
  EXPECT_EQ(game.scene().ObjectCount(), objects);
}

TEST_F(GunScene, DestroyedSlotGetsAFreshBullet) {
  State(1);
  ObjectShooter& gun = Rocket();
  for (int i = 0; i < 20; ++i) gun.FireBullet();
  SceneObject* doomed = gun.newObjectList[0].get();
  game.scene().Destroy(*doomed);
  game.Step(1);
  // Destroying a bullet empties its reference but leaves the slot in the list.
  ASSERT_FALSE(gun.newObjectList[0]);
  gun.FireBullet();
  ASSERT_TRUE(gun.newObject);
  // The ring is full and nothing has been reused yet, so the next turn falls on slot 0, which gets
  // a new object in place. The old pointer is not compared, since a new object may receive the
  // same address.
  EXPECT_EQ(gun.newObjectList[0].get(), gun.newObject.get());
  EXPECT_TRUE(gun.newObject->ActiveSelf());
  EXPECT_EQ(gun.newObjectList.size(), 20u);
  // Like every pooled bullet, it follows the rocket.
  auto* link = gun.newObject->Get<DestroyIfHostIsDead>();
  ASSERT_NE(link, nullptr);
  // The host is the rocket itself, not the gun object that is its child.
  EXPECT_EQ(link->myHost.get(), rocket);
}

TEST_F(GunScene, ShotSoundsTakeTurnsWithVariedPitch) {
  State(1);
  ObjectShooter& gun = Rocket();
  std::set<float> pitches;
  for (int i = 0; i < 12; ++i) {
    gun.FireBullet();
    // The sounds are components of the gun object, so the loop picks them out by type and checks
    // every one after each shot.
    for (const auto& c : gunObject->components()) {
      if (auto* s = dynamic_cast<SoundSource*>(c.get())) {
        EXPECT_GE(s->pitch, 1.0f - gun.pitchVariation - 1e-6f);
        EXPECT_LE(s->pitch, 1.0f + gun.pitchVariation + 1e-6f);
        pitches.insert(s->pitch);
      }
    }
  }
  // More than half as many pitches as the 12 shots is enough, which leaves room for repeated
  // values.
  EXPECT_GT(pitches.size(), 6u);
}

TEST_F(GunScene, NoGunObjectNoFire) {
  State(1);
  ObjectShooter& gun = Rocket();
  // Renamed after the gun has started and chosen its bullet, so this shows that the name still
  // matters when it is time to fire.
  gunObject->SetName("SomethingElse");
  game.Press("Left Shift");
  game.RunFor(0.5f);
  EXPECT_EQ(gun.newObjectI, 0);
  gun.FireBulletStart();  // the handlers need "BulletShooter" too
  EXPECT_FALSE(gun.primaryButtonPressed);
}

}  // namespace
}  // namespace rk::game::gun
