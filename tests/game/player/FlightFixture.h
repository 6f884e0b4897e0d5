// A headless level in miniature for the flight tests: a camera tagged "MainCamera" looking at
// the origin (half height 6 on the 1280 x 640 test screen), a rocket tagged "Player" with a
// body, a box collider and Push, and helpers to tap world points and to aim the stick.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/TestGame.h"
#include "game/player/Push.h"

namespace rk::game::testing {

class FlightTest : public ::testing::Test {
 protected:
  FlightTest() {
    Presentation::Install(game.game());
    game.LoadEmptyScene();
    SceneObject& cam = game.scene().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -20});
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 6.0f;
  }

  // The rocket at the origin, nose up; Push's templates come from data/templates.
  SceneObject& MakeRocket(bool withTemplates = true) {
    SceneObject& o = game.scene().CreateObject("Rocket");
    o.SetTag("Player");
    Body& b = o.AddComponent<Body>();
    b.useAutoMass = false;
    b.mass = 1.0f;
    o.AddComponent<BoxCollider>().size = {0.9f, 1.9f};
    push = &o.AddComponent<Push>();
    if (withTemplates) {
      SceneManager& sm = game.game().scenes();
      push->reversePrefab = sm.Template("ReverseChevron");
      push->fingerprintPrefab = sm.Template("Fingerprint");
      push->easyRotateSquarePrefab = sm.Template("TargetMarker");
    }
    rocket = &o;
    return o;
  }

  // A body on a layer the taps look at, of the given mass.
  SceneObject& MakeObject(const std::string& name, Vec2 at, float mass,
                          const std::string& layer = "NeutralObjects") {
    SceneObject& o = game.scene().CreateObject(name);
    o.SetLayer(game.game().LayerByName(layer));
    o.transform().SetPosition({at.x, at.y, 0});
    Body& b = o.AddComponent<Body>();
    b.useAutoMass = false;
    b.mass = mass;
    o.AddComponent<CircleCollider>().radius = 0.5f;
    return o;
  }

  Vec2 ScreenOf(Vec2 world) const {
    Vec3 s = camera->WorldToScreen({world.x, world.y, 0});
    return {s.x, s.y};
  }
  // A press of the joystick area with the pointer at a world point (what the joystick's
  // press binding and a finger on the screen do together).
  void TapWorld(Vec2 world) {
    game.Tap(ScreenOf(world));
    push->newJoystickPress = true;
    game.Step(1);
  }
  // Full stick deflection (scaled by `amount`) towards a rocket rotation in degrees.
  void StickTowards(float rotation, float amount = 1.0f) {
    Vec2 d = Rotate({0.0f, 1.0f}, rotation) * amount;
    game.SetJoystick(d.x, d.y);
  }
  Body& RocketBody() { return *rocket->Get<Body>(); }

  rk::TestGame game;
  Camera* camera = nullptr;
  SceneObject* rocket = nullptr;
  Push* push = nullptr;
};

}  // namespace rk::game::testing
