// Contact bookkeeping of the world: filtering by the layer matrix, rebuilds that keep pairs,
// trigger re-classification and the velocity recorded when a pair begins.
#include <gtest/gtest.h>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsTestWorld.h"

namespace rk {
namespace {

using testing::PhysicsTestWorld;
using K = PhysicsEventKind;

TEST(ContactTracking, SetLayerCollisionEndsAndRestoresTouchingPairsAndLasts) {
  LayerMatrix matrix;
  PhysicsTestWorld t(&matrix);
  PhysicsShape& ground = t.AddShape(t.MakeBody(BodyType::Static, {0, 0}), t.Box(10, 1), 3);
  PhysicsShape& ball = t.AddShape(t.MakeBody(BodyType::Dynamic, {0, 0.9f}), t.Circle(0.5f), 7);
  t.Step();
  EXPECT_EQ(t.Count(K::ContactBegin, &ground, &ball), 1);
  t.Clear();

  t.world.SetLayerCollision(7, 3, false);
  EXPECT_FALSE(matrix.Collide(3, 7));
  t.Step();
  EXPECT_EQ(t.Count(K::ContactEnd, &ground, &ball), 1);
  t.Clear();
  t.Step(3);
  EXPECT_EQ(t.Count(K::ContactBegin, &ground, &ball), 0);
  EXPECT_EQ(t.Count(K::ContactStay, &ground, &ball), 0);

  // A new world over the same matrix (the next scene) keeps the change.
  PhysicsTestWorld next(&matrix);
  PhysicsShape& g2 = next.AddShape(next.MakeBody(BodyType::Static, {0, 0}), next.Box(10, 1), 3);
  PhysicsShape& b2 =
      next.AddShape(next.MakeBody(BodyType::Dynamic, {0, 0.9f}), next.Circle(0.5f), 7);
  next.Step();
  EXPECT_EQ(next.Count(K::ContactBegin, &g2, &b2), 0);

  t.world.SetLayerCollision(3, 7, true);
  t.Step();
  EXPECT_EQ(t.Count(K::ContactBegin, &ground, &ball), 1);
}

TEST(ContactTracking, ReLayeringReFiltersAnExistingContact) {
  LayerMatrix matrix;
  matrix.SetLayerCollision(1, 2, false);
  PhysicsTestWorld t(&matrix);
  PhysicsShape& ground = t.AddShape(t.MakeBody(BodyType::Static, {0, 0}), t.Box(10, 1), 1);
  PhysicsShape& ball = t.AddShape(t.MakeBody(BodyType::Dynamic, {0, 0.9f}), t.Circle(0.5f), 0);
  t.Step();
  ASSERT_EQ(t.Count(K::ContactBegin, &ground, &ball), 1);
  t.Clear();
  ball.SetLayer(2);
  t.Step();
  EXPECT_EQ(t.Count(K::ContactEnd, &ground, &ball), 1);
}

TEST(ContactTracking, RescaleKeepsTouchingPairsSilentAndEndsPairsItSeparates) {
  PhysicsTestWorld t;
  PhysicsShape& ground = t.AddShape(t.MakeBody(BodyType::Static, {0, 0}), t.Box(10, 1));
  PhysicsShape& lump = t.AddShape(t.MakeBody(BodyType::Dynamic, {0, 1.1f}), t.Circle(0.6f));
  PhysicsShape& sensor =
      t.AddShape(t.MakeBody(BodyType::Static, {0, 1.1f}), t.Circle(0.3f), 0, true);
  t.Step();
  ASSERT_EQ(t.Count(K::ContactBegin, &ground, &lump), 1);
  ASSERT_EQ(t.Count(K::TriggerBegin, &sensor, &lump), 1);
  t.Clear();

  // Grow by 1 % several times between steps, as a shrinking/growing effect does.
  for (int i = 0; i < 5; ++i) {
    ShapePlacement p = lump.Placement();
    p.scale = {p.scale.x * 1.01f, p.scale.y * 1.01f};
    lump.SetPlacement(p);
    t.Step();
  }
  EXPECT_EQ(t.Count(K::ContactBegin, &ground, &lump), 0);
  EXPECT_EQ(t.Count(K::ContactEnd, &ground, &lump), 0);
  EXPECT_EQ(t.Count(K::TriggerBegin, &sensor, &lump), 0);
  EXPECT_EQ(t.Count(K::TriggerStay, &sensor, &lump), 5);
  t.Clear();

  // Shrunk until it no longer reaches the ground: the pair ends once, after the next step.
  ShapePlacement p = lump.Placement();
  p.scale = {0.5f, 0.5f};
  lump.SetPlacement(p);
  EXPECT_EQ(t.Count(K::ContactEnd, &ground, &lump), 0);
  t.Step();
  EXPECT_EQ(t.Count(K::ContactEnd, &ground, &lump), 1);
  EXPECT_EQ(t.Count(K::TriggerStay, &sensor, &lump), 1);
}

TEST(ContactTracking, SwitchingTriggerReClassifiesATouchingPair) {
  PhysicsTestWorld t;
  PhysicsShape& ground = t.AddShape(t.MakeBody(BodyType::Static, {0, 0}), t.Box(10, 1));
  PhysicsShape& ball = t.AddShape(t.MakeBody(BodyType::Dynamic, {0, 0.95f}), t.Circle(0.5f));
  t.Step();
  ASSERT_EQ(t.Count(K::ContactBegin, &ground, &ball), 1);
  t.Clear();
  ball.SetTrigger(true);
  t.Step();
  EXPECT_EQ(t.Count(K::ContactEnd, &ground, &ball), 1);
  EXPECT_EQ(t.Count(K::TriggerBegin, &ground, &ball), 1);
  EXPECT_EQ(t.Count(K::TriggerStay, &ground, &ball), 1);
  t.Clear();
  // Trigger-trigger pairs are reported too, and stay every step.
  PhysicsShape& field = t.AddShape(t.MakeBody(BodyType::Static, {0, 1}), t.Circle(2), 0, true);
  t.Step(2);
  EXPECT_EQ(t.Count(K::TriggerBegin, &field, &ball), 1);
  EXPECT_EQ(t.Count(K::TriggerStay, &field, &ball), 2);
}

TEST(ContactTracking, TriggerStayContinuesForASleepingBody) {
  PhysicsTestWorld t;
  PhysicsShape& field = t.AddShape(t.MakeBody(BodyType::Static, {0, 0}), t.Circle(5), 0, true);
  PhysicsBody& body = t.MakeBody(BodyType::Dynamic, {1, 0});
  PhysicsShape& rock = t.AddShape(body, t.Circle(0.5f));
  t.Step(100);  // well past Box2D's time to sleep
  ASSERT_FALSE(body.Awake());
  t.Clear();
  t.Step(3);
  EXPECT_EQ(t.Count(K::TriggerStay, &field, &rock), 3);
}

TEST(ContactTracking, BeginRecordsPointVelocityBeforeTheSolver) {
  PhysicsTestWorld t;
  PhysicsShape& wall = t.AddShape(t.MakeBody(BodyType::Static, {0, 0}), t.Box(1, 10));
  // A spinning bar moving left: the contact point's velocity is v + w x r, not v.
  PhysicsBody& bar = t.MakeBody(BodyType::Dynamic, {1.49f, 0});
  PhysicsShape& barShape = t.AddShape(bar, t.Box(2, 0.2f));
  bar.SetVelocity({-5, 0});
  bar.SetAngularVelocity(2.0f);
  t.Step();
  const PhysicsEvent* begin = nullptr;
  for (const PhysicsEvent& e : t.world.PendingEvents()) {
    if (e.kind == K::ContactBegin) begin = &e;
  }
  ASSERT_NE(begin, nullptr);
  const float sign = begin->a == &wall ? 1.0f : -1.0f;  // velocity of b relative to a
  ASSERT_TRUE(begin->a == &barShape || begin->b == &barShape);
  // The bar's tip touches 1 unit left of its centre: w x r adds (0, -2) to (-5, 0).
  EXPECT_NEAR(sign * begin->relativeVelocity.x, -5.0f, 0.05f);
  EXPECT_NEAR(sign * begin->relativeVelocity.y, -2.0f, 0.05f);
  EXPECT_NEAR(begin->point.x, 0.5f, 0.1f);
}

}  // namespace
}  // namespace rk
