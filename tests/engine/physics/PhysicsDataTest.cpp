// Physics components load from scene data through the type registry.
#include <gtest/gtest.h>

#include "engine/data/SceneLoader.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsSceneFixture.h"
#include "engine/physics/PolygonCollider.h"

namespace rk {
namespace {

// Builds a two-object scene from JSON and checks that the fields reach the components, and through
// them the physics objects underneath. SceneLoader builds the roots, the test activates each one,
// and only then are the objects looked up by name. Component values and the joint's body reference
// are checked before any step, while the built joint and the Box2D damping are checked after one.
class PhysicsDataTest : public testing::PhysicsSceneTest {};

TEST_F(PhysicsDataTest, BodiesCollidersAndJointsLoadByFieldName) {
  const auto doc = nlohmann::json::parse(R"({
    "objects": [
      {"name": "Post", "id": "post", "position": [0, 0], "layer": "PlanetObjects",
       "components": [{"type": "Body", "bodyType": "Kinematic"},
                      {"type": "CircleCollider", "radius": 0.25, "isTrigger": true}]},
      {"name": "Arm", "position": [2, 0], "components": [
        {"type": "Body", "useAutoMass": false, "mass": 3, "drag": 0.5, "angularDrag": 2,
         "gravityScale": 0, "freezeRotation": false},
        {"type": "PolygonCollider", "points": [[-1, -0.1], [1, -0.1], [1, 0.1], [-1, 0.1]],
         "friction": 0.1, "bounciness": 0.5, "offset": [0.5, 0]},
        {"type": "HingeJoint", "connectedBody": "post", "anchor": [-2, 0], "useLimits": true,
         "lowerAngle": -45, "upperAngle": 45, "breakForce": 100}
      ]}
    ]
  })");
  Scene& scene = game.scene();
  for (SceneObject* root : SceneLoader(game.game()).BuildScene(scene, doc, "test.json")) {
    scene.Activate(*root);
  }
  // Find uses the name "Post", whereas the hinge's connectedBody refers to the id "post".
  SceneObject* post = game.Find("Post");
  SceneObject* arm = game.Find("Arm");
  ASSERT_TRUE(post && arm);
  EXPECT_EQ(post->Get<Body>()->bodyType, BodyType::Kinematic);
  EXPECT_TRUE(post->Get<CircleCollider>()->isTrigger);
  // The layer name "PlanetObjects" is resolved to its index in the layer table, and the collider's
  // shape carries it.
  EXPECT_EQ(post->Get<CircleCollider>()->shape()->Layer(), 11);
  Body& body = *arm->Get<Body>();
  EXPECT_FALSE(body.IsAutoMass());
  EXPECT_FLOAT_EQ(body.Mass(), 3.0f);
  auto& poly = *arm->Get<PolygonCollider>();
  ASSERT_EQ(poly.points.size(), 4u);
  EXPECT_FLOAT_EQ(poly.bounciness, 0.5f);
  HingeJoint& hinge = *arm->Get<HingeJoint>();
  // The reference is already resolved here, although the joint itself is not built until the step
  // below.
  EXPECT_EQ(hinge.ConnectedBody(), post->Get<Body>());
  EXPECT_FLOAT_EQ(hinge.lowerAngle, -45.0f);
  game.Step(1);
  EXPECT_TRUE(hinge.physicsJoint()->Built());
  // The "drag" field ends up as Box2D's linear damping.
  EXPECT_FLOAT_EQ(body.physicsBody()->b2()->GetLinearDamping(), 0.5f);
}

}  // namespace
}  // namespace rk
