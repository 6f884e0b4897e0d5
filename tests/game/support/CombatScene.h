// A headless game with an empty scene, one physics step per frame, a rocket stand-in tagged
// "Player" and helpers that build destructible bodies and read templates.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/testing/TestGame.h"
#include "game/combat/Health.h"

namespace rk::game::testing {

// Stand-in for the level goals: counts the kills it is told about.
class KillCounter : public Component {
 public:
  int kills = 0;
  void AddKill() { ++kills; }
};

class CombatScene : public ::testing::Test {
 protected:
  CombatScene() {
    game.LoadEmptyScene();
    game.SetFrameTime(0.02f);
    player = &game.scene().CreateObject("Rocket");
    player->SetTag("Player");
  }

  TemplateRef Template(const std::string& name) {
    return SceneLoader(game.game()).LoadTemplate(name);
  }

  // A circle body (explicit mass, no gravity) at `at` on `layer`.
  SceneObject& Ball(const std::string& name, Vec2 at, float mass, int layer, float radius = 0.3f) {
    SceneObject& o = game.scene().CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition({at.x, at.y, 0.0f});
    Body& b = o.AddComponent<Body>();
    b.useAutoMass = false;
    b.mass = mass;
    b.gravityScale = 0.0f;
    b.angularDrag = 0.0f;
    o.AddComponent<CircleCollider>().radius = radius;
    return o;
  }

  // Health with a bar, no regeneration and a fixed maximum.
  Health& AddHealth(SceneObject& o, float maxHealth = 100.0f) {
    Health& h = o.AddComponent<Health>();
    h.healthbarPrefab = Template("HealthBar");
    h.maxHealth = maxHealth;
    h.regenerationRate = 0.0f;
    return h;
  }

  KillCounter& LevelGoals() {
    SceneObject& goals = game.scene().CreateObject("LevelGoals");
    goals.SetTag("LevelGoals");
    return goals.AddComponent<KillCounter>();
  }

  TestGame game;
  SceneObject* player = nullptr;
};

}  // namespace rk::game::testing
