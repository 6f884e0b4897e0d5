// Assistant drones: choosing the nearest hostile, leaving dead targets, firing only along a
// clear line, the escort and fight thrusts, the held state and the idle aim-off at start.
#include "game/equipment/EquipmentScene.h"

namespace rk::game::equipment {
namespace {

class AssistantTest : public EquipmentScene {
 protected:
  // A rocket stand-in: tagged "Player", a static circle on the rocket's layer.
  SceneObject& Player(Vec2 at) {
    SceneObject& p = game.scene().CreateObject("Rocket");
    p.SetTag("Player");
    p.SetLayer(14);
    p.transform().SetPosition({at.x, at.y, 0});
    Body& b = p.AddComponent<Body>();
    b.bodyType = BodyType::Static;
    p.AddComponent<CircleCollider>().radius = 0.5f;
    rocket = &p;
    return p;
  }

  // A type-A drone pinned in place (static body), heading along +x.
  Assistant& Drone(Vec2 at = {0, 0}) {
    SceneObject* d = game.scene().Instantiate(Template("AssistantA"), Vec3{at.x, at.y, 0}, 0.0f);
    d->SetLayer(15);
    d->Get<Body>()->bodyType = BodyType::Static;
    Assistant& a = *d->Get<Assistant>();
    a.startRotation = 0;
    return a;
  }
};

TEST_F(AssistantTest, PicksTheNearestHostileAndLeavesDeadOnes) {
  Player({0, -6});
  Assistant& a = Drone();
  SceneObject& far = Hostile("Far", {7, 0});
  SceneObject& near = Hostile("Near", {-4, 0});
  Hostile("OutOfRange", {0, 2 + a.shootRange});
  game.RunFor(1.2f);
  EXPECT_EQ(a.currentTarget.get(), &near);
  // Its target destroyed, the drone returns to the rocket, then takes the next hostile.
  game.scene().Destroy(near);
  game.Step(1);
  a.UpdateVectors();
  EXPECT_TRUE(a.TargetIsPlayer());
  game.RunFor(1.2f);
  EXPECT_EQ(a.currentTarget.get(), &far);
}

TEST_F(AssistantTest, ReturnsToTheRocketWhenItIsTooFar) {
  SceneObject& p = Player({0, -6});
  Assistant& a = Drone();
  Hostile("Near", {4, 0});
  game.RunFor(1.2f);
  EXPECT_FALSE(a.TargetIsPlayer());
  p.transform().SetPosition({0, -(a.maxPlayerRange + 1), 0});
  a.UpdateVectors();
  EXPECT_TRUE(a.TargetIsPlayer());
}

TEST_F(AssistantTest, FiresOnlyAlongAClearLineAtAHostile) {
  struct Case {
    const char* what;
    Vec2 rocketAt;
    int targetLayer;
    bool fires;
  };
  for (const Case c :
       {Case{"clear line", {0, -6}, 6, true}, Case{"rocket in the line of fire", {3, 0}, 6, false},
        Case{"target on a layer the line check does not see", {0, -6}, 9, false}}) {
    SCOPED_TRACE(c.what);
    game.LoadEmptyScene();
    Player(c.rocketAt);
    Assistant& a = Drone();
    SceneObject& target = Hostile("Target", {6, 0}, 100, c.targetLayer);
    game.RunFor(3.0f);
    EXPECT_EQ(a.currentTarget.get(), &target);
    EXPECT_EQ(a.shotsFired > 0, c.fires) << a.shotsFired;
  }
}

TEST_F(AssistantTest, DroneBulletsDamageTheHostile) {
  Player({0, -6});
  Drone();
  SceneObject& target = Hostile("Target", {6, 0});
  game.RunFor(3.0f);
  EXPECT_LT(Health::Of(target)->currentHealth, 100.0f);
}

TEST_F(AssistantTest, ThrustFollowsTheDistances) {
  struct Case {
    const char* what;
    Vec2 rocketAt;
    bool hostile;
    Vec2 hostileAt;
    float powerOfBackwards;  // expected power as a multiple of backwardsPower (0: none)
  };
  // Type A: backwardsRange 2, idealRange 4. The rocket's nose points up, so the aim point
  // is 4 above it.
  for (const Case c : {Case{"escort, backwardsRange + 1 from the rocket", {0, -3}, false, {}, 0.2f},
                       Case{"escort, inside backwardsRange", {0, -1.5f}, false, {}, 1.0f},
                       Case{"hostile inside idealRange", {0, -10}, true, {3, 0}, 0.0f},
                       Case{"hostile inside backwardsRange", {0, -10}, true, {1.5f, 0}, 1.0f}}) {
    SCOPED_TRACE(c.what);
    game.LoadEmptyScene();
    Player(c.rocketAt);
    Assistant& a = Drone();
    if (c.hostile) Hostile("Target", c.hostileAt);
    game.RunFor(1.2f);
    a.RotateToTarget();
    ASSERT_EQ(a.TargetIsPlayer(), !c.hostile);
    // Halved when the target is more than 30 degrees to the left.
    const float turn = a.currentTargetAngleDifference > 30.0f ? 0.5f : 1.0f;
    EXPECT_NEAR(a.power, c.powerOfBackwards * a.backwardsPower * turn, 1e-4f);
  }
}

TEST_F(AssistantTest, HeldDroneNeitherThrustsNorSteers) {
  Player({0, -6});
  Assistant& a = Drone();
  game.Step(2);
  a.maxVelocity = 0;
  a.object().Get<Body>()->bodyType = BodyType::Dynamic;
  a.torqueFactor = 0;
  Hostile("Target", {0, 5});
  game.RunFor(2.0f);
  EXPECT_FLOAT_EQ(a.torqueFactor, 0.0f);  // no steering update
  Vec2 v = a.object().Get<Body>()->Velocity();
  EXPECT_NEAR(Length(v), 0.0f, 1e-3f);
}

TEST_F(AssistantTest, IdleAimOffIsSetFromTheStart) {
  Player({0, -3});
  Assistant& a = Drone();
  game.Step(1);
  EXPECT_GE(a.randomAngle, 30.0f);
  EXPECT_LE(a.randomAngle, 120.0f);
  EXPECT_EQ(std::abs(a.degreesSign), 1.0f);
  EXPECT_GE(a.randomPower, 0.0f);
}

TEST_F(AssistantTest, WithoutARocketTheDroneStaysInert) {
  Assistant& a = Drone();
  game.RunFor(2.0f);
  EXPECT_FALSE(a.player);
  EXPECT_EQ(a.shotsFired, 0);
}

}  // namespace
}  // namespace rk::game::equipment
