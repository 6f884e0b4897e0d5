// A headless game with an empty scene stepping exactly one physics step per frame, and
// helpers that build bodies and colliders on scene objects.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/testing/TestGame.h"

namespace rk::testing {

class PhysicsSceneTest : public ::testing::Test {
 protected:
  PhysicsSceneTest() {
    game.LoadEmptyScene();
    game.SetFrameTime(0.02f);
  }
  SceneObject& Ball(const std::string& name, Vec2 at, float radius = 0.5f,
                    BodyType type = BodyType::Dynamic, SceneObject* parent = nullptr) {
    SceneObject& o = game.scene().CreateObject(name, parent);
    o.transform().SetPosition({at.x, at.y, 0.0f});
    Body& b = o.AddComponent<Body>();
    b.SetBodyType(type);
    o.AddComponent<CircleCollider>().radius = radius;
    return o;
  }

  TestGame game;
};

}  // namespace rk::testing
