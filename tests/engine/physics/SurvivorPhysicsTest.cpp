// Objects that survive a scene change take their bodies, colliders and joints into the new
// scene's world.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsSceneFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/FixedJoint.h"

namespace rk::testing {
namespace {

class Bumps : public Component {
 public:
  int begins = 0;
  void OnContactBegin(const Contact&) override { ++begins; }
};

class SurvivorPhysicsTest : public PhysicsSceneTest {
 protected:
  SceneObject& Wall(Vec2 at) {
    SceneObject& o = game.scene().CreateObject("Wall");
    o.transform().SetPosition({at.x, at.y, 0.0f});
    o.AddComponent<Body>().SetBodyType(BodyType::Static);
    o.AddComponent<BoxCollider>().size = {1.0f, 10.0f};
    return o;
  }
  Body& BodyOf(SceneObject& o) { return *o.Get<Body>(); }
};

TEST_F(SurvivorPhysicsTest, ASurvivingBodyKeepsMovingAndCollidesInTheNextScene) {
  SceneObject& ball = Ball("Ball", {0.0f, 0.0f});
  ball.SetSurvivesSceneChange();
  Bumps& bumps = ball.AddComponent<Bumps>();
  BodyOf(ball).gravityScale = 0.0f;
  game.Step(1);
  BodyOf(ball).SetVelocity({5.0f, 0.0f});
  game.Step(5);
  const float before = BodyOf(ball).Position().x;

  game.LoadEmptyScene("next");
  ASSERT_EQ(game.scene().Find("Ball"), &ball);
  EXPECT_NEAR(BodyOf(ball).Velocity().x, 5.0f, 1e-4f);  // velocity kept across the change
  EXPECT_NEAR(BodyOf(ball).Position().x, before, 1e-4f);
  Wall({3.0f, 0.0f});
  game.Step(50);  // 1 s at 5 m/s would carry it well past the wall
  EXPECT_EQ(bumps.begins, 1);
  EXPECT_LT(ball.transform().position().x, 2.6f);
  // And the next change again, from inside a frame.
  game.game().scenes().LoadEmpty("third");
  game.Step(1);
  Wall({-3.0f, 0.0f});
  BodyOf(ball).SetVelocity({-5.0f, 0.0f});
  game.Step(50);
  EXPECT_EQ(bumps.begins, 2);
  EXPECT_GT(ball.transform().position().x, -2.6f);
}

TEST_F(SurvivorPhysicsTest, JointsBetweenSurvivorsHoldAndJointsToTheOldSceneAreDropped) {
  SceneObject& ship = Ball("Ship", {0.0f, 0.0f});
  SceneObject& ring = Ball("Ring", {0.0f, 1.5f}, 0.2f);
  SceneObject& post = Ball("Post", {5.0f, 0.0f}, 0.5f, BodyType::Static);  // does not survive
  ship.SetSurvivesSceneChange();
  ring.SetSurvivesSceneChange();
  for (SceneObject* o : {&ship, &ring}) BodyOf(*o).gravityScale = 0.0f;
  ring.AddComponent<FixedJoint>().SetConnectedBody(&BodyOf(ship));
  Ref<FixedJoint> tether = &ship.AddComponent<FixedJoint>();
  tether->SetConnectedBody(&BodyOf(post));
  game.Step(2);
  ASSERT_NE(ring.Get<FixedJoint>()->physicsJoint(), nullptr);
  EXPECT_TRUE(ring.Get<FixedJoint>()->physicsJoint()->Built());

  game.LoadEmptyScene("next");
  EXPECT_FALSE(tether);  // its other body is gone: it would pin the ship to the world
  game.Step(1);
  BodyOf(ship).SetVelocity({3.0f, 0.0f});
  game.Step(50);
  EXPECT_GT(BodyOf(ship).Position().x, 2.0f);  // free to move
  // Still welded: in the ship's frame the ring stays where it was.
  const Vec2 d = BodyOf(ring).Position() - BodyOf(ship).Position();
  const float a = Deg2Rad(BodyOf(ship).Rotation());
  EXPECT_NEAR(std::cos(a) * d.x + std::sin(a) * d.y, 0.0f, 0.05f);
  EXPECT_NEAR(-std::sin(a) * d.x + std::cos(a) * d.y, 1.5f, 0.05f);
}

}  // namespace
}  // namespace rk::testing
