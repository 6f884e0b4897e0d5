// A headless arena for the craft tests: fixed steps of 0.02 s (one physics step per frame),
// presentation on null backends (particles run), a stand-in rocket tagged "Player" with a
// body, and helpers that place craft from their templates or build bare FlightPatterns.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Presentation.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/TestGame.h"
#include "game/ai/FlightPatterns.h"
#include "game/combat/Health.h"

namespace rk::game::testing {

class CraftArena : public ::testing::Test {
 protected:
  static constexpr float kTunedPower = 10.0f;

  explicit CraftArena(uint64_t seed = 1) : game(Options(seed)) {
    Presentation::Install(game.game());
    game.LoadEmptyScene();
    game.SetFrameTime(0.02f);
    player = &Ball("Rocket", {0.0f, 0.0f}, 1.0f, game.game().LayerByName("Player"), 0.5f);
    player->SetTag("Player");
  }

  static GameOptions Options(uint64_t seed) {
    GameOptions o = TestGame::DefaultOptions();
    o.seed = seed;
    return o;
  }

  TemplateRef Template(const std::string& name) { return game.game().scenes().Template(name); }

  SceneObject& Ball(const std::string& name, Vec2 at, float mass, int layer, float radius) {
    SceneObject& o = game.scene().CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition({at.x, at.y, 0.0f});
    Body& b = o.AddComponent<Body>();
    b.useAutoMass = false;
    b.mass = mass;
    b.gravityScale = 0.0f;
    o.AddComponent<CircleCollider>().radius = radius;
    return o;
  }

  // A craft from its template at `at` facing `heading` degrees (kept: forcedStartAngle 999).
  FlightPatterns& Craft(const std::string& templateName, Vec2 at, float heading = 0.0f) {
    SceneObject* o = game.scene().Instantiate(Template(templateName), {at.x, at.y, 0.0f}, heading);
    EXPECT_NE(o, nullptr);
    FlightPatterns* fp = o->Get<FlightPatterns>();
    fp->forcedStartAngle = 999.0f;
    return *fp;
  }

  // A fighter at `at` facing the rocket at the origin, with round tuning: ranges 60 (approach),
  // 40 (chase), 12 (shoot) and 4 (ideal); power kTunedPower at 20 %, 50 % and 80 % beyond,
  // inside approach range and inside chase range; backwards -6. It neither shoots, nor backs
  // off when hurt, nor brakes for the rocket, nor keeps apart from neighbours. With
  // `holdPlace` its thrust is never applied (speed limit 0), so its distance stays put.
  FlightPatterns& Tuned(Vec2 at, bool holdPlace = true) {
    const float heading = Rad2Deg(std::atan2(-at.y, -at.x));
    FlightPatterns& fp = Craft("CraftFighter", at, heading);
    NoPatterns(fp);
    fp.bulletPrefabToShoot = TemplateRef();
    fp.fleeWhenHealthBelow20 = fp.backwardsWhenHealthBelow40 = false;
    fp.avoidPlayerCollisions = false;
    fp.pushAwayNearby = false;
    fp.wiggleDuringBackwards = false;
    fp.approachRange = 60.0f;
    fp.chaseRange = 40.0f;
    fp.shootRange = 12.0f;
    fp.idealRange = 4.0f;
    fp.power = kTunedPower;
    fp.backwardsPower = -6.0f;
    fp.neutralPercentagePower = 0.2f;
    fp.approachPercentagePower = 0.5f;
    fp.chasePercentagePower = 0.8f;
    if (holdPlace) fp.maxVelocity = 0.0f;
    return fp;
  }

  static void NoPatterns(FlightPatterns& fp) {
    fp.hover = fp.strategicBackwards = fp.rotateThenForward = fp.rotateThenBackwards = 0.0f;
    fp.shortDiagonalCross = fp.mediumDiagonalCross = fp.longDiagonalCross = 0.0f;
    fp.forcedCollision = fp.restoreIdealRange = 0.0f;
  }

  float Now() { return static_cast<float>(game.game().time().time()); }

  TestGame game;
  SceneObject* player = nullptr;
};

}  // namespace rk::game::testing
