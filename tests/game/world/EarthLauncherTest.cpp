// The launch stage: fuel by height and never below zero, boosters and stage shed at their
// fuel levels, lift damped by the velocity along it, tilt damage.
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "engine/physics/FixedJoint.h"
#include "game/player/Push.h"
#include "game/support/CombatScene.h"
#include "game/world/EarthLauncher.h"

namespace rk::game::testing {
namespace {

class EarthLauncherTest : public CombatScene {
 protected:
  EarthLauncherTest() {
    Body& rocketBody = player->AddComponent<Body>();
    rocketBody.gravityScale = 0.0f;
    player->AddComponent<CircleCollider>().radius = 0.4f;
    stage = &Ball("MainL1L", {0.0f, -2.0f}, 4.0f, 7, 0.8f);
    AddHealth(*stage, 50.0f);
    stage->AddComponent<FixedJoint>().SetConnectedBody(player->body);
    for (const char* name : {"LeftL1L", "RightL1L"}) {
      SceneObject& b = Ball(name, {name[0] == 'L' ? -1.2f : 1.2f, -2.0f}, 1.0f, 7, 0.4f);
      AddHealth(b, 20.0f);
      b.AddComponent<FixedJoint>().SetConnectedBody(stage->body);
    }
    launcher = &stage->AddComponent<EarthLauncher>();
  }

  void Stick(float v) { game.game().input().SetAxisSource("Vertical", "test", v); }

  SceneObject* stage = nullptr;
  EarthLauncher* launcher = nullptr;
};

TEST(EarthLauncherFuelTest, BurnsFasterHigherUpAndNothingWithoutThrottle) {
  struct Case {
    float v, y, loss;
  } cases[] = {{1.0f, 100.0f, 0.0007f}, {1.0f, 700.0f, 0.0014f}, {1.0f, 800.0f, 0.007f},
               {1.0f, 900.0f, 0.07f},   {-1.0f, 100.0f, 0.0f},   {0.5f, 100.0f, 0.00035f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(EarthLauncher::FuelLoss(c.v, c.y), c.loss);
}

TEST_F(EarthLauncherTest, FuelNeverGoesBelowZeroAndTheStagesComeOffInOrder) {
  Stick(1.0f);
  game.Step(1);
  launcher->fuelVolume = 0.6f;
  // The whole assembly lifted to 900, where it burns 0.07 per 0.1 s.
  for (SceneObject* o :
       {player, stage, game.scene().Find("LeftL1L"), game.scene().Find("RightL1L")}) {
    o->transform().SetPosition(o->transform().position() + Vec3{0.0f, 900.0f, 0.0f});
  }
  Ref<SceneObject> left = game.scene().Find("LeftL1L")->ref();
  game.RunFor(1.2f);
  EXPECT_EQ(left.get() != nullptr ? left.get()->Get<FixedJoint>() : nullptr, nullptr);
  game.RunFor(3.0f);
  EXPECT_EQ(launcher->fuelVolume, 0.0f);
  EXPECT_EQ(stage->Get<FixedJoint>(), nullptr);
  EXPECT_TRUE(launcher->leftReleased && launcher->rightReleased && launcher->mainReleased);
  // Empty: however hard the stick, no downward lift from a negative tank.
  EXPECT_LE(std::fabs(launcher->liftForce), 2.0f * Length(stage->body->Velocity()) + 1e-3f);
}

TEST_F(EarthLauncherTest, LiftIsDampedAgainstTheMotionAlongIt) {
  game.Step(1);
  Stick(0.0f);
  stage->body->SetVelocity({0.0f, -5.0f});  // falling
  game.Step(1);
  EXPECT_GT(launcher->liftForce, 0.0f);  // slows the fall (0 before the first press too)
}

TEST_F(EarthLauncherTest, TiltingBeyond25DegreesHurtsTheStage) {
  game.Step(1);
  Health* h = Health::Of(*stage);
  for (float tilt : {20.0f, 30.0f, -30.0f}) {
    h->currentHealth = h->maxHealth - 10.0f;
    const float before = h->currentHealth;
    for (int i = 0; i < 10; ++i) {  // one second of its 0.1 s checks
      stage->transform().SetRotation(tilt);
      launcher->ManagePower();
    }
    EXPECT_NEAR(before - h->currentHealth, tilt == 20.0f ? 0.0f : 2.0f, 1e-3f) << tilt;
  }
}

}  // namespace
}  // namespace rk::game::testing
