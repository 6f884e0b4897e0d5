// A headless scene for the secondary weapon: a loaded game state choosing the missile type, a
// rocket stand-in (tagged "Player", a dynamic body) carrying the real "MissileShooter" and
// "TargetFinder" templates as children, a reload bar named "SecondaryWeaponLoader", and
// helpers that build hostile bodies.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Presentation.h"
#include "engine/testing/TestGame.h"
#include "game/combat/Health.h"
#include "game/combat/Missile.h"
#include "game/combat/MissileShooter.h"
#include "game/combat/TargetFinder.h"
#include "game/combat/TargetSquare.h"
#include "game/player/ReloadAnimation.h"
#include "game/state/GameStatus.h"

namespace rk::game::missiles {

class MissileScene : public ::testing::Test {
 protected:
  MissileScene() {
    Presentation::Install(game.game());  // particles run: effects finish and remove themselves
    game.LoadEmptyScene();
    game.SetFrameTime(0.02f);
  }

  TemplateRef Template(const std::string& name) {
    return SceneLoader(game.game()).LoadTemplate(name);
  }

  // The game state with this secondary weapon (loaded: a fresh state without a save file).
  GameStatus& State(int secondary) {
    SceneObject* o = game.Find("GameStatus");
    if (o == nullptr) {
      o = &game.scene().CreateObject("GameStatus");
      o->AddComponent<GameStatus>();
      game.Step(1);
    }
    GameStatus& gs = *o->Get<GameStatus>();
    EXPECT_TRUE(gs.isLoaded);
    gs.secondaryWeaponCurrent = secondary;
    return gs;
  }

  // The reload bar the launcher waits for.
  ReloadAnimation& Loader() {
    SceneObject& o = game.scene().CreateObject("SecondaryWeaponLoader");
    return o.AddComponent<ReloadAnimation>();
  }

  // The rocket at `at`, turned by `rotation`, with its launcher and lock.
  MissileShooter& Rocket(Vec2 at = {0, 0}, float rotation = 0, Vec2 velocity = {0, 0}) {
    rocket = &game.scene().CreateObject("Rocket");
    rocket->SetTag("Player");
    rocket->SetLayer(14);
    rocket->transform().SetPositionAndRotation({at.x, at.y, 0}, rotation);
    Body& b = rocket->AddComponent<Body>();
    b.useAutoMass = false;
    b.mass = 1;
    b.gravityScale = 0;
    b.drag = 0;
    b.freezeRotation = true;
    rocket->AddComponent<CircleCollider>().radius = 0.4f;
    SceneObject* shooter = game.scene().Instantiate(Template("MissileShooter"), rocket);
    SceneObject* finder = game.scene().Instantiate(Template("TargetFinder"), rocket);
    EXPECT_NE(shooter, nullptr);
    EXPECT_NE(finder, nullptr);
    launcherObject = shooter;
    lock = finder->Get<TargetFinder>();
    game.Step(1);  // starts run: the launcher reads the game state
    b.SetVelocity(velocity);
    return *shooter->Get<MissileShooter>();
  }

  // A hostile body with Health, still unless given a velocity.
  SceneObject& Enemy(const std::string& name, Vec2 at, float mass = 2.0f,
                     const std::string& layer = "HostileLife", Vec2 velocity = {0, 0}) {
    SceneObject& o = game.scene().CreateObject(name);
    o.SetLayer(game.game().LayerByName(layer));
    o.transform().SetPosition({at.x, at.y, 0});
    Body& b = o.AddComponent<Body>();
    b.useAutoMass = false;
    b.mass = mass;
    b.gravityScale = 0;
    b.drag = 0;
    o.AddComponent<CircleCollider>().radius = 0.5f;
    Health& h = o.AddComponent<Health>();
    h.healthbarPrefab = Template("HealthBar");
    h.maxHealth = 100;
    h.regenerationRate = 0;
    game.Step(1);
    b.SetVelocity(velocity);
    return o;
  }

  // The lock marker's target, or null when there is no marker.
  SceneObject* Locked() {
    SceneObject* marker = game.scene().FindWithTag("TargetSquare");
    if (marker == nullptr) return nullptr;
    const TargetSquare* square = marker->Get<TargetSquare>();
    return square != nullptr ? square->targetObject.get() : nullptr;
  }

  // Missiles of the launcher's ring that are in flight.
  std::vector<SceneObject*> Flying(const MissileShooter& launcher) {
    std::vector<SceneObject*> out;
    for (const auto& ref : launcher.missileInstanceList) {
      if (SceneObject* m = ref.get(); m != nullptr && m->ActiveSelf()) out.push_back(m);
    }
    return out;
  }

  TestGame game;
  SceneObject* rocket = nullptr;
  SceneObject* launcherObject = nullptr;
  TargetFinder* lock = nullptr;
};

}  // namespace rk::game::missiles
