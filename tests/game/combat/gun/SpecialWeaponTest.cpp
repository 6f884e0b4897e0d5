// The special weapon (one unpooled projectile that bursts), its button on the level screen
// (fires once, then no longer offered), and the gun kept off during the Earth launch.
#include <string>

#include "game/combat/DisableBullets.h"
#include "game/combat/SpecialWeaponBurst.h"
#include "game/combat/gun/GunScene.h"
#include "game/level/LevelFixture.h"

namespace rk::game::gun {
namespace {

int CountNamed(Scene& scene, const std::string& name) {
  int n = 0;
  scene.ForEachObject([&](SceneObject& o) { n += o.name() == name ? 1 : 0; });
  return n;
}

TEST_F(GunScene, SpecialWeaponLeavesFasterThanTheRocketAndBursts) {
  State(1, 2);
  ObjectShooter& gun = Rocket({0, 0}, 0.0f, {1, 0});
  Health& near = Target({0, 9}, 1000);
  Health& far = Target({30, 30}, 1000);
  game.Step(1);
  ASSERT_EQ(gun.specialWeaponToSpawn.name, "SpecialWeaponA");
  gun.FireSpecialWeapon();
  EXPECT_TRUE(gun.specialWeaponFired);
  SceneObject* weapon = game.Find("SpecialWeaponA");
  ASSERT_NE(weapon, nullptr);
  EXPECT_TRUE(weapon->CompareTag("SpecialWeapon") || weapon->CompareTag("Bullet"));
  const Vec2 v = weapon->body->Velocity();
  EXPECT_NEAR(v.x, 1.0f, 1e-3f);
  EXPECT_NEAR(v.y, 20.0f, 1e-3f);
  auto* burst = weapon->Get<SpecialWeaponBurst>();
  ASSERT_NE(burst, nullptr);
  const int fragments = burst->fragmentCount;
  game.RunFor(2.0f);
  EXPECT_EQ(game.Find("SpecialWeaponA"), nullptr);  // burst and gone
  EXPECT_LT(near.currentHealth, 1000.0f);
  EXPECT_FLOAT_EQ(far.currentHealth, 1000.0f);
  EXPECT_GT(fragments, 0);
  // Fragments remove themselves after their short flight.
  game.RunFor(3.0f);
  EXPECT_EQ(CountNamed(game.scene(), "SpecialWeaponFragment"), 0);
}

TEST_F(GunScene, NoSpecialWeaponChosenFiresNothing) {
  State(1, 1);
  ObjectShooter& gun = Rocket();
  gun.FireSpecialWeaponPublic();
  EXPECT_FALSE(gun.specialWeaponFired);
  EXPECT_EQ(game.Find("SpecialWeaponA"), nullptr);
  EXPECT_EQ(game.Find("SpecialWeaponB"), nullptr);
}

TEST_F(GunScene, EarthLaunchKeepsTheGunOffThenFiresTheFirstBullet) {
  State(4);
  game.scene().CreateObject("MainL1L");
  // The launch keeper starts before the gun (same start pass, created first): the gun's
  // own start must not turn it back on.
  game.scene().CreateObject("LaunchRules").AddComponent<DisableBullets>();
  ObjectShooter& gun = Rocket();
  game.Press("Left Shift");
  game.RunFor(2.5f);
  EXPECT_EQ(gun.newObjectI, 0);
  EXPECT_FALSE(gun.prefabToSpawn);
  game.scene().Destroy(*game.Find("MainL1L"));
  game.RunFor(1.2f);
  EXPECT_EQ(gun.prefabToSpawn.name, "BulletA");
  ASSERT_GT(gun.newObjectI, 0);
  EXPECT_EQ(gun.newObject->name(), "BulletA");
}

// The real level screen: the button is offered while the special weapon is unused, fires it
// once when tapped and is not offered again in this level.
class SpecialWeaponButton : public testlevel::LevelFixture {
 protected:
  // The gun of the level's rocket: its child "BulletShooter".
  ObjectShooter* RocketGun() {
    SceneObject* rocket = g().scene().FindWithTag("Player");
    SceneObject* shooter = g().Find("BulletShooter");
    if (rocket == nullptr || shooter == nullptr || shooter->Parent() != rocket) return nullptr;
    return shooter->Get<ObjectShooter>();
  }
};

TEST_F(SpecialWeaponButton, FiresOnceAndTheScreenStopsOfferingIt) {
  LoadAndPlay("A01");
  auto* gun = RocketGun();
  ASSERT_NE(gun, nullptr);
  State().specialWeaponCurrent = 3;
  gun->ChangeSpecialWeapon(3);
  Screens().PauseGame();
  Screens().ResumeGame();
  ASSERT_FALSE(Hidden("SpecialWeaponButton"));

  TapOn("SpecialWeaponButton");
  EXPECT_TRUE(gun->specialWeaponFired);
  EXPECT_NE(g().Find("SpecialWeaponB"), nullptr);
  EXPECT_TRUE(Hidden("SpecialWeaponButton"));
  Screens().PauseGame();
  Screens().ResumeGame();
  EXPECT_TRUE(Hidden("SpecialWeaponButton"));
  g().RunFor(4.0f);
  EXPECT_EQ(g().Find("SpecialWeaponB"), nullptr);
  EXPECT_EQ(CountNamed(g().scene(), "SpecialWeaponB"), 0);
}

TEST_F(SpecialWeaponButton, FireButtonIsHeld) {
  LoadAndPlay("A02");  // A01 keeps the gun off on the launch pad
  auto* gun = RocketGun();
  ASSERT_NE(gun, nullptr);
  SceneObject* button = El("PrimaryShootButton");
  ASSERT_NE(button, nullptr);
  Canvas* canvas = Canvas::Of(*button);
  const Vec2 screen = canvas->Projection().WorldToScreen(button->transform().position().xy());
  g().PointerDown(screen);
  g().RunFor(1.0f);
  EXPECT_TRUE(gun->primaryButtonPressed);
  const int shots = gun->newObjectI;
  EXPECT_GE(shots, 5);
  g().PointerUp();
  g().Step(2);
  EXPECT_FALSE(gun->primaryButtonPressed);
  g().RunFor(1.0f);
  EXPECT_EQ(gun->newObjectI, shots);
}

}  // namespace
}  // namespace rk::game::gun
