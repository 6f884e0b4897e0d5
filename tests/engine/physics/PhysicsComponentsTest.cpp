// Bodies, colliders and joints as components: poses between transform and body, units,
// scale and layer changes, joints that break and leave their object.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsSceneFixture.h"
#include "engine/physics/PhysicsWorld.h"

namespace rk {
namespace {

// Exercises body, collider and joint components on scene objects in a headless game where each
// frame is one 0.02 s physics step. The tests build objects, write transforms, velocities or
// component fields, call game.Step, and read the outcome back from the components or from the
// Box2D objects beneath them. Two probe components count joint-break and contact callbacks, so a
// repeated event shows up as clearly as a missing one. Joints are built at a step rather than when
// they are connected, which is why setup comes before the first Step.
class BreakProbe : public Component {
 public:
  int breaks = 0;
  void OnJointBreak(Joint&) override { ++breaks; }
};

class ContactCounter : public Component {
 public:
  int begins = 0, ends = 0;
  void OnContactBegin(const Contact&) override { ++begins; }
  void OnContactEnd(const Contact&) override { ++ends; }
};

class PhysicsComponentsTest : public testing::PhysicsSceneTest {};

TEST_F(PhysicsComponentsTest, DynamicBodiesWriteBackAndIgnoreParentMovesKinematicOnesFollow) {
  SceneObject& parent = game.scene().CreateObject("parent");
  SceneObject& drone = Ball("drone", {1.0f, 0.0f}, 0.2f, BodyType::Dynamic, &parent);
  SceneObject& arm = Ball("arm", {-1.0f, 0.0f}, 0.2f, BodyType::Kinematic, &parent);
  Body& db = *drone.Get<Body>();
  // Damping would slow the spin, and the checks below expect exactly 90 degrees per second after
  // 50 steps.
  db.angularDrag = 0.0f;
  db.SetVelocity({0.0f, 5.0f});
  db.SetAngularVelocity(90.0f);  // degrees per second
  game.Step(50);                 // one second
  EXPECT_NEAR(drone.transform().position().y, 5.0f, 0.01f);
  EXPECT_NEAR(drone.transform().rotation(), 90.0f, 0.1f);
  EXPECT_NEAR(db.AngularVelocity(), 90.0f, 1e-3f);

  // No step runs before the next four checks, so they see the immediate effect. The kinematic arm
  // has local x = -1 and lands at 10 - 1 = 9 in both transform and body.
  parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
  EXPECT_NEAR(drone.transform().position().x, 1.0f, 1e-4f);  // stays in the world
  EXPECT_NEAR(db.Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(arm.transform().position().x, 9.0f, 1e-4f);  // follows at once
  EXPECT_NEAR(arm.Get<Body>()->Position().x, 9.0f, 1e-4f);

  drone.transform().SetPosition({3.0f, 3.0f, 0.0f});  // own write: a teleport
  EXPECT_NEAR(db.Position().x, 3.0f, 1e-4f);
  // The step writes the body's pose back to the transform, so x would jump back to 1 if the
  // teleport had not reached the body.
  game.Step(1);
  EXPECT_NEAR(drone.transform().position().x, 3.0f, 1e-3f);
}

TEST_F(PhysicsComponentsTest, LocalForcesTorqueUnitsAndNoForcesWhilePaused) {
  SceneObject& ship = Ball("ship", {0.0f, 0.0f});
  ship.transform().SetRotation(90.0f);  // local up now points to world -x
  Body& b = *ship.Get<Body>();
  b.SetMass(2.0f);
  b.AddForceLocal({0.0f, 100.0f});  // 2 N s over one 0.02 s step
  game.Step(1);
  // 100 N for 0.02 s is 2 N s, which on 2 kg gives 1 unit/s along the turned local up.
  EXPECT_NEAR(b.Velocity().x, -1.0f, 1e-3f);
  EXPECT_NEAR(b.Velocity().y, 0.0f, 1e-3f);

  // Torque in N·m on radian dynamics: w' = T / I, reported in degrees per second.
  b.SetAngularDrag(0.0f);
  b.SetAngularVelocity(0.0f);
  // Reading the inertia from Box2D keeps the expected spin independent of the ball's size and
  // mass.
  const float inertia = b.physicsBody()->b2()->GetInertia();
  b.AddTorque(inertia * 50.0f);  // 50 rad/s^2 for one step: +1 rad/s
  game.Step(1);
  EXPECT_NEAR(b.AngularVelocity(), Rad2Deg(1.0f), 0.05f);

  // Forces added in paused frames must not pile up. If the ten were kept, the first running step
  // would apply 1000 N for 0.02 s to 2 kg, about 10 units/s.
  game.game().time().SetTimeScale(0.0f);
  b.SetVelocity({0.0f, 0.0f});
  for (int i = 0; i < 10; ++i) {
    b.AddForce({100.0f, 0.0f});
    game.Step(1);
  }
  game.game().time().SetTimeScale(1.0f);
  game.Step(1);
  EXPECT_NEAR(b.Velocity().x, 0.0f, 1e-4f);
  b.AddImpulse({2.0f, 0.0f});  // impulses act at once, also while paused
  EXPECT_NEAR(b.Velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsComponentsTest, ScaleRebuildsWithoutNewContactAndLayerChangesReFilter) {
  SceneObject& wall = game.scene().CreateObject("wall");
  wall.AddComponent<BoxCollider>().size = {1.0f, 10.0f};
  // The wall's face is at x = 0.5 and the ball reaches to 0.95 - 0.5 = 0.45, so they overlap from
  // the first step.
  SceneObject& lump = Ball("lump", {0.95f, 0.0f});
  ContactCounter& counter = lump.AddComponent<ContactCounter>();
  lump.Get<Body>()->gravityScale = 0.0f;
  game.Step(2);
  ASSERT_EQ(counter.begins, 1);
  for (int i = 0; i < 10; ++i) {
    const Vec3 s = lump.transform().localScale();
    lump.transform().SetLocalScale(s * 1.01f);
    game.Step(5);
  }
  // Each scale change rebuilds the shape while it touches the wall; the contact must carry over
  // with neither an end nor a second begin.
  EXPECT_EQ(counter.begins, 1);
  EXPECT_EQ(counter.ends, 0);
  // Ten growths of 1% give 1.01^10, about 1.105, so the radius goes from 0.5 to about 0.552.
  EXPECT_GT(lump.Get<CircleCollider>()->shape()->Fixtures()[0]->GetShape()->m_radius, 0.54f);

  wall.SetLayer(3);
  lump.SetLayer(4);
  // The pair still overlaps, so only the changed filter can end this contact.
  game.game().scene().physics()->SetLayerCollision(3, 4, false);
  game.Step(1);
  EXPECT_EQ(counter.ends, 1);
  game.game().scene().physics()->SetLayerCollision(3, 4, true);  // restore the shared matrix
}

TEST_F(PhysicsComponentsTest, JointConnectedThenPlacedHoldsAndABrokenJointLeavesItsObject) {
  SceneObject& rocket = Ball("rocket", {0.0f, 0.0f});
  SceneObject& ring = Ball("ring", {30.0f, 30.0f}, 0.3f);
  FixedJoint& weld = ring.AddComponent<FixedJoint>();
  weld.SetConnectedBody(rocket.Get<Body>());
  BreakProbe& probe = ring.AddComponent<BreakProbe>();
  // The weld takes the poses found at the next step, a distance of 2. Built at connection time, it
  // would hold the pair about 42 units apart.
  ring.transform().SetPosition({0.0f, 2.0f, 0.0f});  // placed after connecting
  rocket.Get<Body>()->SetVelocity({0.0f, 0.0f});
  game.Step(1);
  ASSERT_TRUE(weld.physicsJoint()->Built());
  rocket.Get<Body>()->AddImpulse({5.0f, 0.0f});
  game.Step(20);
  // The impulse acts on the rocket alone and can turn the pair, so the distance is compared rather
  // than the offset.
  const Vec2 d = ring.transform().position().xy() - rocket.transform().position().xy();
  EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 2.0f, 0.05f);
  EXPECT_EQ(probe.breaks, 0);

  weld.breakForce = 0.0f;  // breaks at the next step
  game.Step(1);
  EXPECT_EQ(probe.breaks, 1);
  EXPECT_EQ(ring.Get<FixedJoint>(), nullptr);
  // Further steps show that the break is reported once and not again.
  game.Step(2);
  EXPECT_EQ(probe.breaks, 1);
}

TEST_F(PhysicsComponentsTest, AJointWhoseConnectedBodyIsDestroyedBreaksInsteadOfPinning) {
  SceneObject& front = Ball("front", {0.0f, 0.0f});
  SceneObject& link = Ball("link", {1.0f, 0.0f}, 0.3f);
  HingeJoint& hinge = link.AddComponent<HingeJoint>();
  hinge.SetConnectedBody(front.Get<Body>());
  BreakProbe& probe = link.AddComponent<BreakProbe>();
  game.Step(2);
  game.scene().Destroy(front);
  game.Step(2);
  EXPECT_EQ(probe.breaks, 1);
  EXPECT_EQ(link.Get<HingeJoint>(), nullptr);
  link.Get<Body>()->SetVelocity({3.0f, 0.0f});  // free: not held to the world
  game.Step(10);
  // 10 steps at 3 units/s cover 0.6, from x = 1 to about 1.6; a link pinned to the world would
  // stay near 1.
  EXPECT_GT(link.transform().position().x, 1.3f);
}

TEST_F(PhysicsComponentsTest, HingeLimitsAreDegreesFromTheBuildPose) {
  game.scene().settings()["gravity"] = {0.0f, -10.0f};
  SceneObject& post = Ball("post", {0.0f, 0.0f}, 0.1f, BodyType::Static);
  SceneObject& arm = game.scene().CreateObject("arm");
  arm.transform().SetPosition({1.0f, 0.0f, 0.0f});
  arm.AddComponent<Body>();
  arm.AddComponent<BoxCollider>().size = {2.0f, 0.2f};
  HingeJoint& hinge = arm.AddComponent<HingeJoint>();
  // In the arm's own frame: its centre is at x = 1, so -1 puts the pivot on the post at the
  // origin.
  hinge.anchor = {-1.0f, 0.0f};
  hinge.SetConnectedBody(post.Get<Body>());
  hinge.useLimits = true;
  // The arm is horizontal when the joint is built, so that pose is angle 0. Gravity swings it
  // clockwise to -30, which the transform reports as 330.
  hinge.lowerAngle = -30.0f;
  hinge.upperAngle = 30.0f;
  game.Step(100);
  // Hanging from the post, held at the lower limit: 30 degrees below the horizontal.
  EXPECT_NEAR(arm.transform().rotation(), 330.0f, 1.5f);
}

}  // namespace
}  // namespace rk

namespace rk {
namespace {

class PhysicsQueryComponentsTest : public testing::PhysicsSceneTest {};

TEST_F(PhysicsQueryComponentsTest, QueriesAnswerWithCollidersAndMasksByLayerName) {
  PhysicsWorld& world = *game.scene().physics();
  SceneObject& planet = Ball("planet", {0.0f, 0.0f}, 3.0f, BodyType::Static);
  planet.SetLayer(world.Layers().Index("PlanetColliders"));
  SceneObject& craft = Ball("craft", {6.0f, 0.0f}, 0.5f);
  craft.SetLayer(world.Layers().Index("HostileLife"));
  const uint32_t planets = world.LayerMask({"PlanetColliders"});
  const uint32_t both = world.LayerMask({"PlanetColliders", "HostileLife"});
  game.Step(1);  // field changes made after AddComponent (the radii) apply at the next step

  auto fromInside = world.Raycast({1.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, planets);
  ASSERT_TRUE(fromInside);
  EXPECT_EQ(fromInside->collider, planet.Get<CircleCollider>());
  EXPECT_EQ(fromInside->distance, 0.0f);
  // The ray starts at x = 4, outside the planet, and meets the craft's surface at 6 - 0.5 = 5.5.
  auto toCraft = world.Raycast({4.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, both);
  ASSERT_TRUE(toCraft);
  EXPECT_EQ(toCraft->collider, craft.Get<CircleCollider>());
  EXPECT_NEAR(toCraft->distance, 1.5f, 1e-3f);

  // The circle spans x = 2.5 to 6.5, reaching both the planet's edge at 3 and the craft's at 5.5.
  // Results come in creation order, planet first.
  const auto near = world.OverlapCircle({4.5f, 0.0f}, 2.0f, both);
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(near[0], planet.Get<CircleCollider>());
  EXPECT_EQ(near[1], craft.Get<CircleCollider>());
  EXPECT_NEAR(*PhysicsWorld::Distance(*near[0], *near[1]), 2.5f, 1e-3f);
  craft.SetActive(false);
  // The collider still exists, so the pointer in near stays usable, but an inactive collider has
  // no distance to give.
  EXPECT_FALSE(PhysicsWorld::Distance(*near[0], *near[1]));
  EXPECT_EQ(world.OverlapCircle({4.5f, 0.0f}, 2.0f, both).size(), 1u);
}

}  // namespace
}  // namespace rk
