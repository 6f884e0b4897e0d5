// Overlap, ray and distance queries of the physics world.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsTestWorld.h"

namespace rk {
namespace {

using testing::PhysicsTestWorld;

// Checks overlap, ray and distance queries against shapes placed at known positions, so that each
// expected value follows from simple geometry. The L-shaped polygon supplies a collider made of
// several fixtures, which queries must still report as one. Layer masks select what a query sees,
// with bit n standing for layer n, and a world setting decides whether overlap queries include
// triggers.
ShapeGeometry LShape() {
  // Concave: split into several Box2D pieces, still one collider.
  ShapeGeometry g;
  g.kind = ShapeKind::Polygon;
  g.points = {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
  return g;
}

TEST(PhysicsQueries, OverlapCircleGivesOneEntryPerColliderInCreationOrder) {
  PhysicsTestWorld t;
  PhysicsBody& hub = t.MakeBody(BodyType::Static, {0, 0});
  PhysicsShape& l = t.AddShape(hub, LShape(), 1);
  // Makes sure the shape really was split; with a single fixture the one-entry check would prove
  // nothing.
  ASSERT_GT(l.Fixtures().size(), 1u);
  PhysicsShape& later = t.AddShape(t.MakeBody(BodyType::Dynamic, {-1, 0}), t.Circle(0.5f), 2);
  PhysicsShape& trigger =
      t.AddShape(t.MakeBody(BodyType::Static, {0, -1}), t.Circle(0.5f), 2, true);
  t.AddShape(t.MakeBody(BodyType::Static, {5, 5}), t.Circle(0.5f), 2);  // out of reach
  // Its edge is only about 0.33 from the query centre, so nothing but the mask keeps it out.
  t.AddShape(t.MakeBody(BodyType::Static, {0, 1}), t.Circle(0.5f), 3);  // masked out
  const uint32_t mask = (1u << 1) | (1u << 2);

  const auto hits = t.world.OverlapShapes({0.2f, 0.2f}, 1.0f, mask);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], &l);
  EXPECT_EQ(hits[1], &later);
  EXPECT_EQ(hits[2], &trigger);
  EXPECT_TRUE(t.world.OverlapShapes({0.2f, 0.2f}, 1.0f, 0).empty());

  // With triggers off, the same query drops from three hits to two.
  t.world.Layers().queriesHitTriggers = false;
  EXPECT_EQ(t.world.OverlapShapes({0.2f, 0.2f}, 1.0f, mask).size(), 2u);
  // AABB near-misses are confirmed against the real shapes: the L's empty corner is empty.
  EXPECT_TRUE(t.world.OverlapShapes({1.5f, 1.5f}, 0.3f, mask).empty());
}

TEST(PhysicsQueries, RaycastFromInsideHitsAtDistanceZeroOtherwiseTheNearestSurface) {
  PhysicsTestWorld t;
  PhysicsShape& planet = t.AddShape(t.MakeBody(BodyType::Static, {0, 0}), t.Circle(3), 4);
  PhysicsShape& moon = t.AddShape(t.MakeBody(BodyType::Static, {10, 0}), t.Circle(1), 4);
  const uint32_t mask = 1u << 4;

  auto inside = t.world.RaycastShapes({1, 0}, {1, 0}, 20, mask);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->shape, &planet);
  EXPECT_FLOAT_EQ(inside->distance, 0.0f);
  // There is no surface to take a normal from at the start point, so the normal points back
  // against the ray.
  EXPECT_FLOAT_EQ(inside->normal.x, -1.0f);

  auto outside = t.world.RaycastShapes({5, 0}, {2, 0}, 20, mask);  // direction need not be unit
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->shape, &moon);
  // The moon's near side is at 10 - 1 = 9, and 9 - 5 = 4. The distance is in world units, not in
  // multiples of the direction's length, which would give 2.
  EXPECT_NEAR(outside->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(outside->point.x, 9.0f, 1e-3f);

  EXPECT_FALSE(t.world.RaycastShapes({5, 0}, {1, 0}, 3.5f, mask));  // too short
  EXPECT_FALSE(t.world.RaycastShapes({1, 0}, {1, 0}, 20, 0));       // empty mask hits nothing
  EXPECT_FALSE(t.world.RaycastShapes({1, 0}, {1, 0}, 20, 1u << 5));
}

TEST(PhysicsQueries, EdgeChainsAreSolidFromBothSides) {
  PhysicsTestWorld t;
  ShapeGeometry g;
  g.kind = ShapeKind::Edge;
  g.points = {{-5, 0}, {0, 1}, {5, 0}};
  PhysicsShape& ridge = t.AddShape(t.MakeBody(BodyType::Static, {0, 0}), g);
  EXPECT_EQ(ridge.Fixtures().size(), 2u);
  for (float dir : {1.0f, -1.0f}) {
    // Starts 3 below the ridge line and goes up for dir = 1, and 3 above and down for dir = -1. At
    // x = 2.5 the ridge is at 1 - 2.5 / 5 = 0.5 either way.
    auto hit = t.world.RaycastShapes({2.5f, -3 * dir}, {0, dir}, 10, 1u);
    ASSERT_TRUE(hit) << dir;
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
  }
  // A ball falling onto it from below stays below it (it slides up under the ridge).
  t.world.SetGravity({0, 10});
  PhysicsBody& ball = t.MakeBody(BodyType::Dynamic, {-2.5f, -2});
  t.AddShape(ball, t.Circle(0.25f));
  t.Step(100);
  const float ridgeY = 1.0f - std::fabs(ball.Position().x) / 5.0f;
  // The ball's centre should sit about its radius of 0.25 below the ridge; 0.2 leaves room for
  // solver slack.
  EXPECT_LT(ball.Position().y, ridgeY - 0.2f);
}

TEST(PhysicsQueries, SignedDistanceIsTheGapOrMinusTheOverlapDepth) {
  PhysicsTestWorld t;
  PhysicsShape& box = t.AddShape(t.MakeBody(BodyType::Static, {0, 0}), t.Box(2, 2));
  PhysicsBody& ballBody = t.MakeBody(BodyType::Kinematic, {3, 0});
  PhysicsShape& ball = t.AddShape(ballBody, t.Circle(0.5f));
  struct Case {
    float x;
    float expected;
  };
  // The box ends at x = 1 and the ball's radius is 0.5, so the expected value is x - 1.5: a gap of
  // 1.5 at x = 3, an overlap of 0.7 at x = 0.8.
  for (const Case c : {Case{3.0f, 1.5f}, Case{1.5f, 0.0f}, Case{1.3f, -0.2f}, Case{0.8f, -0.7f}}) {
    ballBody.SetPose({c.x, 0}, 0);
    auto d = PhysicsWorld::Distance(box, ball);
    ASSERT_TRUE(d) << c.x;
    EXPECT_NEAR(*d, c.expected, 0.02f) << "ball at x = " << c.x;
    EXPECT_NEAR(*PhysicsWorld::Distance(ball, box), *d, 1e-4f);
  }
  PhysicsShape& other = t.AddShape(t.MakeBody(BodyType::Static, {0, -3.5f}), t.Box(2, 2));
  // The upper box ends at y = -1 and the lower one begins at -3.5 + 1 = -2.5.
  EXPECT_NEAR(*PhysicsWorld::Distance(box, other), 1.5f, 0.02f);
  ballBody.Disable();
  // A collider whose body has left the world gives an empty result, not a number.
  EXPECT_FALSE(PhysicsWorld::Distance(box, ball));
}

}  // namespace
}  // namespace rk
