// The secondary weapon: missile type and reload time per item, the geometry of a salvo, the
// reload bar gating the next salvo, the fire controls and the bounded missile ring.
#include <cmath>
#include <string>

#include "engine/core/Game.h"
#include "engine/input/InputState.h"
#include "game/combat/missiles/MissileScene.h"

namespace rk::game::missiles {
namespace {

Vec2 Xy(Vec3 v) {
  return {v.x, v.y};
}

// Signed difference b - a of two headings, in (-180, 180].
float Turn(float a, float b) {
  return DeltaAngle(a, b);
}

TEST_F(MissileScene, EachItemSelectsItsMissileAndSalvoGeometry) {
  struct Item {
    int secondary;
    std::string prefab;
    float reload;
    float turnMin, turnMax;  // outward turn of each missile
  };
  const float heading = 30.0f;  // a turned rocket catches mixed-up axes
  for (const Item& item :
       {Item{2, "MissileA", 7.0f, -1.0f, 1.0f}, Item{3, "MissileB", 6.5f, 10.0f, 20.0f},
        Item{4, "MissileC", 6.0f, 10.0f, 20.0f}}) {
    SCOPED_TRACE(item.prefab);
    game.LoadEmptyScene();
    State(item.secondary);
    MissileShooter& launcher = Rocket({3, 4}, heading, {2, -1});
    ASSERT_TRUE(launcher.missilePrefab);
    EXPECT_EQ(launcher.missilePrefab.name, item.prefab);
    EXPECT_FLOAT_EQ(launcher.creationRate, item.reload);

    const Vec3 at = launcherObject->transform().position();
    const Vec2 right = launcherObject->transform().Right();
    for (int side : {-1, 1}) {
      side < 0 ? launcher.ShootMissile1() : launcher.ShootMissile2();
      SceneObject* missile = launcher.spawnInstance.get();
      ASSERT_NE(missile, nullptr);
      EXPECT_EQ(missile->name(), item.prefab);
      EXPECT_EQ(missile->layer(), 13);
      // 0.9 units to either side across the nose.
      const Vec2 offset = Xy(missile->transform().position()) - Xy(at);
      EXPECT_NEAR(Dot(offset, right), 0.9f * static_cast<float>(side), 1e-3f);
      EXPECT_NEAR(Dot(offset, launcherObject->transform().Up()), 0.0f, 1e-3f);
      // Turned outwards: the left missile counter-clockwise, the right one clockwise.
      const float outward = Turn(heading, missile->transform().rotation()) * (side < 0 ? 1 : -1);
      EXPECT_GE(outward, item.turnMin - 1e-3f);
      EXPECT_LE(outward, item.turnMax + 1e-3f);
      // It leaves with the rocket's velocity.
      EXPECT_NEAR(missile->body->Velocity().x, 2.0f, 1e-3f);
      EXPECT_NEAR(missile->body->Velocity().y, -1.0f, 1e-3f);
    }
  }
}

TEST_F(MissileScene, ChangeRocketIgnoresUnknownTypesAndNoneKeepsTheReloadTime) {
  State(3);
  MissileShooter& launcher = Rocket();
  launcher.ChangeRocket(7);
  EXPECT_EQ(launcher.missilePrefab.name, "MissileB");
  launcher.ChangeRocket(1);
  EXPECT_FALSE(launcher.missilePrefab);
  EXPECT_FLOAT_EQ(launcher.creationRate, 6.5f);
}

TEST_F(MissileScene, HeldFireGivesSalvosOfTwoGatedByTheReloadBar) {
  State(3);
  ReloadAnimation& bar = Loader();
  MissileShooter& launcher = Rocket();
  game.Press("Z");
  std::vector<double> salvoTimes;
  int lastSalvos = 0;
  const double start = game.game().time().time();
  while (game.game().time().time() - start < 14.0) {
    game.Step(1);
    if (launcher.salvosFired != lastSalvos) {
      lastSalvos = launcher.salvosFired;
      salvoTimes.push_back(game.game().time().time() - start);
      // Both missiles of the salvo leave within 0.3 s, the left one starting the bar.
      game.RunFor(0.32f);
      EXPECT_FALSE(bar.idle);
      EXPECT_EQ(launcher.missileInstanceI, 2 * launcher.salvosFired);
    }
  }
  ASSERT_EQ(salvoTimes.size(), 3u);
  EXPECT_LT(salvoTimes[0], 0.05);
  for (size_t i = 1; i < salvoTimes.size(); ++i) {
    // Not before the reload time, and the bar (started up to 0.3 s late) must be done too.
    EXPECT_GE(salvoTimes[i] - salvoTimes[i - 1], 6.5 - 1e-3);
    EXPECT_LT(salvoTimes[i] - salvoTimes[i - 1], 6.5 + 0.35);
  }
}

TEST_F(MissileScene, EveryFireControlFiresAndPauseDoesNot) {
  struct Control {
    std::string name;
    void (*hold)(InputState&, bool);
  };
  const Control controls[] = {
      {"Z key", [](InputState& in, bool on) { in.SetKey("Z", on); }},
      {"middle mouse", [](InputState& in, bool on) { in.SetMouseButton(2, on); }},
      {"left shoulder", [](InputState& in, bool on) { in.SetKey("Gamepad Leftshoulder", on); }},
      {"left trigger",
       [](InputState& in, bool on) { in.SetAxisSource("TriggerLeft", "pad", on ? 1.0f : 0.0f); }},
  };
  for (const Control& control : controls) {
    SCOPED_TRACE(control.name);
    game.LoadEmptyScene();
    State(2);
    MissileShooter& launcher = Rocket();
    control.hold(game.input(), true);
    game.Step(1);
    control.hold(game.input(), false);
    EXPECT_EQ(launcher.salvosFired, 1);
  }
  // The on-screen button reaches the launcher through a relay copy, which never fires.
  game.LoadEmptyScene();
  State(2);
  MissileShooter& launcher = Rocket();
  SceneObject& button = game.scene().CreateObject("SecondaryShootButton");
  MissileShooter& relay = button.AddComponent<MissileShooter>();
  game.game().time().SetTimeScale(0.0f);
  relay.FireBulletStart();
  game.Step(3);
  EXPECT_EQ(launcher.salvosFired, 0);  // paused
  game.game().time().SetTimeScale(1.0f);
  game.Step(1);
  relay.FireBulletEnd();
  EXPECT_FALSE(launcher.secondaryButtonPressed);
  EXPECT_EQ(launcher.salvosFired, 1);
  EXPECT_EQ(relay.salvosFired, 0);
}

TEST_F(MissileScene, WithoutMissilesTheInputRestartsTheClockButNothingFlies) {
  State(1);
  ReloadAnimation& bar = Loader();
  MissileShooter& launcher = Rocket();
  game.Press("Z");
  game.RunFor(0.5f);
  EXPECT_EQ(launcher.salvosFired, 1);
  EXPECT_GT(launcher.timeOfLastSpawn, 0.0f);
  EXPECT_EQ(launcher.missileInstanceI, 0);
  EXPECT_TRUE(bar.idle);
}

TEST_F(MissileScene, TheRingWrapsAndALongFightCreatesNothingOnceItIsFull) {
  State(2);
  MissileShooter& launcher = Rocket();
  const int max = launcher.missileInstanceMax;
  ASSERT_GT(max, 0);
  auto salvo = [&] {
    launcher.ShootMissile1();
    launcher.ShootMissile2();
    game.RunFor(0.5f);
  };
  for (int i = 0; i < max / 2; ++i) salvo();
  EXPECT_EQ(launcher.missileInstanceI, max);
  EXPECT_EQ(launcher.missileInstanceJ, 0);
  SceneObject* first = launcher.missileInstanceList[0].get();
  game.RunFor(8.0f);  // every missile has burnt out and detonated by now
  EXPECT_TRUE(Flying(launcher).empty());
  const size_t objects = game.scene().ObjectCount();
  for (int i = 0; i < 3 * max; ++i) salvo();
  game.RunFor(8.0f);
  EXPECT_EQ(game.scene().ObjectCount(), objects);
  EXPECT_EQ(static_cast<int>(launcher.missileInstanceList.size()), max);
  // After wrapping, the missile of slot J (the oldest) is the one launched again.
  const int j = launcher.missileInstanceJ;
  launcher.ShootMissile1();
  EXPECT_EQ(launcher.spawnInstance.get(), launcher.missileInstanceList[j].get());
  EXPECT_EQ(launcher.missileInstanceList[0].get(), first);
}

TEST_F(MissileScene, ReloadBarGrowsInOneHundredStepsAndIgnoresARestart) {
  ReloadAnimation& bar = Loader();
  bar.transform().SetLocalScale({2.0f, 3.0f, 1.0f});
  game.Step(1);
  bar.StartReloadAnimation(4.0f);
  EXPECT_FALSE(bar.idle);
  EXPECT_NEAR(bar.transform().localScale().y, 0.03f, 1e-4f);  // the first of 100 steps
  game.RunFor(2.0f);
  bar.StartReloadAnimation(1.0f);  // ignored: the running reload keeps its length
  EXPECT_FLOAT_EQ(bar.creationRate, 4.0f);
  EXPECT_NEAR(bar.transform().localScale().y, 1.5f, 0.1f);
  EXPECT_FLOAT_EQ(bar.transform().localScale().x, 2.0f);
  game.RunFor(1.9f);
  EXPECT_FALSE(bar.idle);
  game.RunFor(0.2f);
  EXPECT_TRUE(bar.idle);
  EXPECT_FLOAT_EQ(bar.transform().localScale().y, 3.0f);
}

}  // namespace
}  // namespace rk::game::missiles
