// Joints built at the next step from the poses then, and broken by force after a step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsTestWorld.h"

namespace rk {
namespace {

using testing::PhysicsTestWorld;
using K = PhysicsEventKind;

// Tests joints and bodies directly on a bare physics world, without scene components. A joint is
// configured first, built by the next Step from the poses at that time, and compared with its
// break limits after stepping. Breaks are recorded as pending events, which Breaks counts and
// Clear discards, so a test clears them before counting anew. The body tests cover rejected
// non-finite values, mass that persists through rebuilds, and objects that outlive their world.
int Breaks(const PhysicsWorld& w) {
  int n = 0;
  for (const PhysicsEvent& e : w.PendingEvents()) n += e.kind == K::JointBreak ? 1 : 0;
  return n;
}

TEST(PhysicsJoint, IsBuiltAtTheNextStepFromThePosesThen) {
  PhysicsTestWorld t;
  PhysicsBody& ship = t.MakeBody(BodyType::Dynamic, {0, 0});
  t.AddShape(ship, t.Circle(0.5f));
  PhysicsBody& ring = t.MakeBody(BodyType::Dynamic, {50, 50});
  t.AddShape(ring, t.Circle(0.2f));
  PhysicsJoint joint(t.world, JointKind::Fixed);
  joint.SetBodies(&ring, &ship);
  EXPECT_FALSE(joint.Built());
  // Connected first, placed afterwards: the joint must hold the final placement.
  ring.SetPose({0, 1.5f}, 0);
  t.Step();
  EXPECT_TRUE(joint.Built());
  ship.SetVelocity({3, 0});
  t.Step(50);
  // The pair turns as a whole (the kick was off its common centre); in the ship's frame the
  // ring stays where it was placed.
  const b2Vec2 offset = b2MulT(b2Rot(ship.Angle()), ring.Position() - ship.Position());
  EXPECT_NEAR(offset.x, 0.0f, 0.05f);
  EXPECT_NEAR(offset.y, 1.5f, 0.05f);
  // Guards against a weld that holds only because nothing moves. The masses are in the ratio 0.25
  // to 0.04, so the pair shares a speed of about 3 * 0.25 / 0.29 = 2.6.
  EXPECT_GT(ship.Position().x, 1.0f);
}

TEST(PhysicsJoint, BreaksWhenTheReactionExceedsItsLimitOrAtOnceWithLimitZero) {
  PhysicsTestWorld t;
  t.world.SetGravity({0, -10});
  PhysicsBody& anchor = t.MakeBody(BodyType::Static, {0, 0});
  PhysicsBody& weight = t.MakeBody(BodyType::Dynamic, {0, -1});
  weight.SetMass(2.0f);  // weighs 20 N
  t.AddShape(weight, t.Circle(0.25f));
  PhysicsJoint hinge(t.world, JointKind::Hinge);
  hinge.SetBodies(&weight, &anchor);
  // Local to the weight at (0, -1), so the pivot is the origin and the weight hangs straight below
  // it. The steady reaction is then its full 20 N, under the limit of 25.
  hinge.anchor = {0, 1};
  hinge.breakForce = 25.0f;
  t.Step(30);
  EXPECT_TRUE(hinge.Built());
  EXPECT_NEAR(hinge.LastForce(), 20.0f, 1.0f);
  EXPECT_EQ(Breaks(t.world), 0);

  hinge.breakForce = 15.0f;  // lowered at run time
  t.Step();
  EXPECT_TRUE(hinge.Broken());
  EXPECT_FALSE(hinge.Built());
  EXPECT_EQ(Breaks(t.world), 1);
  // Drops the recorded break, so that the next counts include only new ones.
  t.Clear();
  t.Step(5);
  EXPECT_EQ(Breaks(t.world), 0);  // reported once, never rebuilt

  PhysicsJoint slack(t.world, JointKind::Fixed);
  slack.SetBodies(&weight, nullptr);  // to the world; no load at all
  slack.breakForce = 0.0f;
  t.world.SetGravity({0, 0});
  t.Step();
  EXPECT_TRUE(slack.Broken());
  EXPECT_EQ(Breaks(t.world), 1);
}

TEST(PhysicsJoint, BreaksWhenTheReactionTorqueExceedsItsLimit) {
  PhysicsTestWorld t;
  t.world.SetGravity({0, -10});
  // A 1 kg weight held out 2 m by a weld at the origin: 20 N·m about the weld.
  PhysicsBody& arm = t.MakeBody(BodyType::Dynamic, {2, 0});
  arm.SetMass(1.0f);
  t.AddShape(arm, t.Circle(0.1f));
  PhysicsJoint weld(t.world, JointKind::Fixed);
  weld.SetBodies(&arm, nullptr);
  // Puts the weld at the origin, 2 m from the arm's centre: 1 kg * 10 * 2 m = 20 N·m, between the
  // two limits tried.
  weld.anchor = {-2, 0};
  weld.breakTorque = 25.0f;
  t.Step(20);
  EXPECT_NEAR(weld.LastTorque(), 20.0f, 1.0f);
  EXPECT_FALSE(weld.Broken());
  weld.breakTorque = 15.0f;
  t.Step();
  EXPECT_TRUE(weld.Broken());
}

TEST(PhysicsJoint, RebuildsAfterItsBodyLeavesAndReentersTheWorld) {
  PhysicsTestWorld t;
  PhysicsBody& a = t.MakeBody(BodyType::Dynamic, {0, 0});
  PhysicsBody& b = t.MakeBody(BodyType::Dynamic, {1, 0});
  t.AddShape(a, t.Circle(0.3f));
  t.AddShape(b, t.Circle(0.3f));
  PhysicsJoint joint(t.world, JointKind::Fixed);
  joint.SetBodies(&b, &a);
  t.Step();
  ASSERT_TRUE(joint.Built());
  // Taking a body out of the world removes the built joint at once, and a step cannot rebuild it
  // while the body is out.
  b.Disable();
  EXPECT_FALSE(joint.Built());
  t.Step();
  EXPECT_FALSE(joint.Built());
  // The body returns at a different place, and the joint is rebuilt from that pose. Leaving the
  // world does not count as a break.
  b.Enable({0, 2}, 0);
  t.Step();
  EXPECT_TRUE(joint.Built());
  EXPECT_FALSE(joint.Broken());
}

TEST(PhysicsBody, NonFiniteWritesAreIgnored) {
  PhysicsTestWorld t;
  PhysicsBody& body = t.MakeBody(BodyType::Dynamic, {1, 2});
  PhysicsShape& shape = t.AddShape(body, t.Circle(0.5f));
  body.SetVelocity({3, 0});
  const float nan = std::nanf("");
  body.SetVelocity({nan, 0});
  // One infinite coordinate rejects the whole pose, so y stays 2.
  body.SetPose({1, std::numeric_limits<float>::infinity()}, 0);
  body.AddForce({nan, nan}, ForceMode::Impulse);
  body.SetMass(nan);
  ShapePlacement p;
  p.scale = {nan, 1};
  shape.SetPlacement(p);
  // A bad placement is not simply skipped like the body writes: the shape stops being live.
  EXPECT_FALSE(shape.Live());
  t.Step();
  EXPECT_FLOAT_EQ(body.Velocity().x, 3.0f);
  EXPECT_NEAR(body.Position().y, 2.0f, 1e-6f);
  // The rejected mass must not switch the body to an explicit mass either.
  EXPECT_TRUE(body.AutoMass());
}

TEST(PhysicsBody, ExplicitMassSurvivesColliderRebuilds) {
  PhysicsTestWorld t;
  PhysicsBody& body = t.MakeBody(BodyType::Dynamic, {0, 0});
  PhysicsShape& shape = t.AddShape(body, t.Circle(1.0f));
  const float autoMass = body.b2()->GetMass();
  EXPECT_NEAR(autoMass, b2_pi, 1e-3f);
  body.SetMass(0.5f);
  const float inertia = body.b2()->GetInertia();
  EXPECT_NEAR(inertia, 0.5f * 0.5f * 1.0f, 1e-3f);  // solid disc: m r^2 / 2
  ShapePlacement p;
  p.scale = {2, 2};
  shape.SetPlacement(p);
  EXPECT_FLOAT_EQ(body.b2()->GetMass(), 0.5f);
  // Doubling the scale doubles r, so the inertia grows fourfold, from 0.125 to 0.5, while the mass
  // stays 0.5.
  EXPECT_NEAR(body.b2()->GetInertia(), 0.5f * 0.5f * 4.0f, 1e-3f);
  // Box2D recomputes mass from the fixtures on a fixed-rotation or type change, so the explicit
  // mass has to be applied again after each.
  body.SetFixedRotation(true);
  EXPECT_FLOAT_EQ(body.b2()->GetMass(), 0.5f);
  body.SetType(BodyType::Kinematic);
  body.SetType(BodyType::Dynamic);
  EXPECT_FLOAT_EQ(body.b2()->GetMass(), 0.5f);
  body.SetAutoMass();
  // Automatic mass is the area at density 1: radius 2 gives 4 pi.
  EXPECT_NEAR(body.Mass(), 4.0f * b2_pi, 1e-2f);
}

}  // namespace
}  // namespace rk

namespace rk {
namespace {

TEST(PhysicsWorld, BodiesShapesAndJointsMayOutliveTheirWorld) {
  auto world = std::make_unique<PhysicsWorld>();
  auto a = std::make_unique<PhysicsBody>(*world);
  auto b = std::make_unique<PhysicsBody>(*world);
  auto shape = std::make_unique<PhysicsShape>(*world);
  auto joint = std::make_unique<PhysicsJoint>(*world, JointKind::Hinge);
  a->Enable({0, 0}, 0);
  b->Enable({1, 0}, 0);
  shape->Attach(a.get());
  joint->SetBodies(a.get(), b.get());
  world->Step(0.02f, 8, 3);
  ASSERT_TRUE(joint->Built());
  // The world goes first on purpose. The shape must lose its world pointer, and the setters and
  // destructors below must not reach into the destroyed world.
  world.reset();
  EXPECT_EQ(shape->world(), nullptr);
  EXPECT_FALSE(shape->Live());
  shape->SetTrigger(true);
  a->SetVelocity({1, 0});
  joint.reset();
  shape.reset();
  a.reset();
  b.reset();
}

}  // namespace
}  // namespace rk
