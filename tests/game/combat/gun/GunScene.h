// A headless scene with a rocket stand-in (tagged "Player", a dynamic body) carrying the
// real "BulletShooter" template as its child, optionally a loaded game state choosing the
// weapon levels, and helpers to fire and to build targets.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/testing/TestGame.h"
#include "game/combat/Bullet.h"
#include "game/combat/Health.h"
#include "game/combat/ObjectShooter.h"
#include "game/state/GameStatus.h"

namespace rk::game::gun {

class GunScene : public ::testing::Test {
 protected:
  GunScene() {
    game.LoadEmptyScene();
    game.SetFrameTime(0.02f);
  }

  TemplateRef Template(const std::string& name) {
    return SceneLoader(game.game()).LoadTemplate(name);
  }

  // The game state with these weapon levels (loaded: a fresh state without a save file).
  GameStatus& State(int primary, int special = 1) {
    // The state survives scene changes: a test that reloads the scene reuses it.
    SceneObject* o = game.Find("GameStatus");
    if (o == nullptr) {
      o = &game.scene().CreateObject("GameStatus");
      o->AddComponent<GameStatus>();
      game.Step(1);
    }
    GameStatus& gs = *o->Get<GameStatus>();
    EXPECT_TRUE(gs.isLoaded);
    gs.primaryWeaponCurrent = primary;
    gs.specialWeaponCurrent = special;
    return gs;
  }

  // The rocket at `at`, turned by `rotation`, drifting at `velocity`, with its gun.
  ObjectShooter& Rocket(Vec2 at = {0, 0}, float rotation = 0, Vec2 velocity = {0, 0}) {
    rocket = &game.scene().CreateObject("Rocket");
    rocket->SetTag("Player");
    rocket->SetLayer(14);
    rocket->transform().SetPositionAndRotation({at.x, at.y, 0}, rotation);
    Body& b = rocket->AddComponent<Body>();
    b.useAutoMass = false;
    b.mass = 1;
    b.gravityScale = 0;
    b.drag = 0;
    b.angularDrag = 0;
    b.freezeRotation = true;
    rocket->AddComponent<CircleCollider>().radius = 0.4f;
    SceneObject* shooter = game.scene().Instantiate(Template("BulletShooter"), rocket);
    EXPECT_NE(shooter, nullptr);
    if (shooter->name() != "BulletShooter") shooter->SetName("BulletShooter");
    gunObject = shooter;
    game.Step(1);  // starts run: the gun reads the game state and selects its bullet
    b.SetVelocity(velocity);
    return *shooter->Get<ObjectShooter>();
  }

  // A still target with Health on the hostile layer, `distance` ahead of the gun.
  Health& Target(Vec2 at, float maxHealth = 100, float mass = 5, float radius = 0.6f) {
    SceneObject& o = game.scene().CreateObject("Target");
    o.SetLayer(6);
    o.transform().SetPosition({at.x, at.y, 0});
    Body& b = o.AddComponent<Body>();
    b.useAutoMass = false;
    b.mass = mass;
    b.gravityScale = 0;
    b.drag = 0;
    o.AddComponent<CircleCollider>().radius = radius;
    Health& h = o.AddComponent<Health>();
    h.healthbarPrefab = Template("HealthBar");
    h.maxHealth = maxHealth;
    h.regenerationRate = 0;
    return h;
  }

  Vec2 BulletVelocity(SceneObject* bullet) { return bullet->body->Velocity(); }

  TestGame game;
  SceneObject* rocket = nullptr;
  SceneObject* gunObject = nullptr;
};

}  // namespace rk::game::gun
