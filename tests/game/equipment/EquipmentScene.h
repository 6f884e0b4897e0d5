// A headless scene with a loaded game state choosing the loadout, the real "Rocket" template
// and helpers that find what the loadout created.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/testing/TestGame.h"
#include "game/combat/Health.h"
#include "game/equipment/Assistant.h"
#include "game/state/GameStatus.h"

namespace rk::game::equipment {

class EquipmentScene : public ::testing::Test {
 protected:
  EquipmentScene() {
    game.LoadEmptyScene();
    game.SetFrameTime(0.02f);
  }

  TemplateRef Template(const std::string& name) {
    return SceneLoader(game.game()).LoadTemplate(name);
  }

  // A loaded game state (a fresh one: no save file) with these items in use.
  GameStatus& State(int armor, int shield, int assistant) {
    SceneObject& o = game.scene().CreateObject("GameStatus");
    GameStatus& gs = o.AddComponent<GameStatus>();
    game.Step(1);
    EXPECT_TRUE(gs.isLoaded);
    gs.armorCurrent = armor;
    gs.shieldCurrent = shield;
    gs.assistantCurrent = assistant;
    return gs;
  }

  SceneObject& Rocket(Vec2 at = {0, 0}) {
    rocket = game.scene().Instantiate(Template("Rocket"), Vec3{at.x, at.y, 0}, 0.0f);
    EXPECT_NE(rocket, nullptr);
    return *rocket;
  }

  std::vector<SceneObject*> Rings() { return game.scene().FindAllWithTag("Shield"); }

  std::vector<Assistant*> Drones() {
    std::vector<Assistant*> out;
    game.scene().ForEachObject([&](SceneObject& o) {
      if (auto* a = o.Get<Assistant>(); a != nullptr && !a->destroyed() && o.ActiveInHierarchy()) {
        out.push_back(a);
      }
    });
    return out;
  }

  // A static hostile target with Health.
  SceneObject& Hostile(const std::string& name, Vec2 at, float maxHealth = 100.0f,
                       int layer = 6 /* HostileLife */) {
    SceneObject& o = game.scene().CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition({at.x, at.y, 0});
    Body& b = o.AddComponent<Body>();
    b.useAutoMass = false;
    b.mass = 5;
    b.gravityScale = 0;
    b.bodyType = BodyType::Static;
    o.AddComponent<CircleCollider>().radius = 0.5f;
    Health& h = o.AddComponent<Health>();
    h.healthbarPrefab = Template("HealthBar");
    h.maxHealth = maxHealth;
    h.regenerationRate = 0;
    return o;
  }

  TestGame game;
  SceneObject* rocket = nullptr;
};

}  // namespace rk::game::equipment
