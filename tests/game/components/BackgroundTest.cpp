// Parallax layers, slowly turning backgrounds and freezing a layer once an object is gone.
#include "game/components/Background.h"
#include "game/components/BackgroundRotation.h"
#include "game/components/FreezeBackground.h"
#include "game/support/CombatScene.h"

namespace rk::game::testing {
namespace {

// Checks that background layers shift by a fraction of the rocket's displacement, that turning
// backgrounds advance in timed steps, and that a watcher stops a layer once a given object is
// destroyed. The layer tests step once so that the layers start with the rocket at its initial
// place, then move the rocket and step again before reading positions. Expected positions are the
// layer's start plus its factor times the displacement.
class BackgroundTest : public CombatScene {
 protected:
  // The rocket starts away from the origin, so a layer that used its absolute position instead of
  // its displacement would land elsewhere.
  void SetUp() override {
    game.SetFrameTime(0.01f);
    player->transform().SetPosition({2, -100, 0});
  }

  Background& Layer(float factor, Vec3 at = {0, -95, 5}) {
    SceneObject& o = game.scene().CreateObject("Stars");
    o.transform().SetPosition(at);
    Background& b = o.AddComponent<Background>();
    b.floatFactor = factor;
    return b;
  }

  void MovePlayer(Vec3 by) { player->transform().SetPosition(player->transform().position() + by); }
};

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST_F(BackgroundTest, LayerFollowsTheRocketByItsFactor) {
  Background& far = Layer(0.9f);
  Background& fixed = Layer(0.0f, {1, 1, 1});
  // Takes the default factor from a temporary. The result below needs 0.4: a move of 40 in y
  // brings this layer from -95 to -79.
  Background& byDefault = Layer(Background{}.floatFactor);
  game.Step(1);
  MovePlayer({10, 40, 2});
  game.Step(1);
  ExpectNear(far.transform().position(), {9, -59, 6.8f});
  ExpectNear(fixed.transform().position(), {1, 1, 1});
  ExpectNear(byDefault.transform().position(), {4, -79, 5.8f});
  MovePlayer({-20, 0, -2});  // back past the start on x
  game.Step(1);
  // The net displacement is now (-10, 40, 0), so x is 0.9 * -10 = -9 and z is back at 5.
  ExpectNear(far.transform().position(), {-9, -59, 5});
}

TEST_F(BackgroundTest, LayerStaysPutOnceTheRocketIsGone) {
  Background& b = Layer(0.5f);
  game.Step(1);
  MovePlayer({0, 10, 0});
  game.Step(1);
  game.scene().Destroy(*player);
  game.Step(3);
  ExpectNear(b.transform().position(), {0, -90, 5});
}

TEST_F(BackgroundTest, ANewFactorTakesEffectFromWhereTheLayerIs) {
  Background& b = Layer(0.4f);
  game.Step(1);
  MovePlayer({0, 100, 0});
  game.Step(1);
  ExpectNear(b.transform().position(), {0, -55, 5});
  b.SetFloatFactor(0.0f);  // no jump back to the start position
  MovePlayer({50, 50, 0});
  game.Step(2);
  ExpectNear(b.transform().position(), {0, -55, 5});
  b.SetFloatFactor(0.5f);
  MovePlayer({0, -10, 0});
  game.Step(1);
  // Just the last move counts, at 0.5: -55 - 5 = -60. Measured from the first start, the net 140
  // would give -95 + 70 = -25.
  ExpectNear(b.transform().position(), {0, -60, 5});
}

TEST_F(BackgroundTest, RotationStepsEveryTwentiethOfASecond) {
  SceneObject& o = game.scene().CreateObject("Nebula");
  auto& r = o.AddComponent<BackgroundRotation>();
  r.rotationSpeed = 5.0f;
  game.Step(1);
  game.RunFor(1.0f);  // 20 steps of 0.5 degrees
  EXPECT_NEAR(o.transform().rotation(), 10.0f, 0.6f);
  game.game().time().SetTimeScale(0);
  game.RunFor(1.0f);
  // With the time scale at 0 no further steps come; the tolerance leaves room for one step of 0.5
  // degrees.
  EXPECT_NEAR(o.transform().rotation(), 10.0f, 0.6f);
}

TEST_F(BackgroundTest, RandomSpeedStaysWithinTheGivenSpeed) {
  for (int i = 0; i < 8; ++i) {
    SceneObject& o = game.scene().CreateObject("Nebula");
    auto& r = o.AddComponent<BackgroundRotation>();
    r.rotationSpeed = 4.0f;
    r.makeSpeedRandom = true;
    game.Step(1);
    EXPECT_LE(std::abs(r.rotationSpeed), 4.0f);
    // The drawn speed replaces the field during the first step, so the given 4 must be gone.
    EXPECT_NE(r.rotationSpeed, 4.0f);
  }
}

TEST_F(BackgroundTest, FreezesTheLayerWithinASecondOfTheObjectsEnd) {
  Background& b = Layer(0.5f);
  SceneObject& boss = game.scene().CreateObject("Boss");
  SceneObject& watcher = game.scene().CreateObject("Watcher");
  auto& f = watcher.AddComponent<FreezeBackground>();
  f.freezeWhenInstanceDead = boss.ref();
  f.backgroundInstance = b.object().ref();
  game.RunFor(2.5f);
  EXPECT_FLOAT_EQ(b.floatFactor, 0.5f);
  MovePlayer({0, 20, 0});
  game.Step(1);
  game.scene().Destroy(boss);
  game.RunFor(1.05f);
  EXPECT_FLOAT_EQ(b.floatFactor, 0.0f);
  // The move of 20 made before the boss went still counts by half: -95 + 10 = -85. The freeze
  // keeps that position.
  ExpectNear(b.transform().position(), {0, -85, 5});
  MovePlayer({0, 20, 0});
  game.Step(2);
  ExpectNear(b.transform().position(), {0, -85, 5});
  EXPECT_FALSE(f.IsScheduled());
}

// An unset freezeWhenInstanceDead must not pass for a dead object: the layer keeps its factor and
// no check stays scheduled.
TEST_F(BackgroundTest, FreezeNeedsBothObjects) {
  Background& b = Layer(0.5f);
  SceneObject& watcher = game.scene().CreateObject("Watcher");
  watcher.AddComponent<FreezeBackground>().backgroundInstance = b.object().ref();
  game.RunFor(2.5f);
  EXPECT_FLOAT_EQ(b.floatFactor, 0.5f);
  EXPECT_FALSE(watcher.Get<FreezeBackground>()->IsScheduled());
}

}  // namespace
}  // namespace rk::game::testing
