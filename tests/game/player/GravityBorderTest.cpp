// Planet gravity and level borders acting on bodies, one physics step per frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "game/player/BorderBehaviour.h"
#include "game/player/EarthGravity.h"
#include "game/player/FlightFixture.h"
#include "game/player/Gravity.h"
#include "game/player/variableDrag.h"

namespace rk::game::testing {
namespace {

constexpr float kStep = 0.02f;

class GravityBorderTest : public FlightTest {
 protected:
  GravityBorderTest() { game.SetFrameTime(kStep); }

  Gravity& MakePlanet(float strength, float fieldRadius) {
    SceneObject& p = game.scene().CreateObject("Planet");
    p.SetLayer(game.game().LayerByName("GravityFields"));
    Gravity& g = p.AddComponent<Gravity>();
    g.gravityStrength = strength;
    CircleCollider& c = p.AddComponent<CircleCollider>();
    c.radius = fieldRadius;
    c.isTrigger = true;
    return g;
  }
  Body& MakeBall(const std::string& name, Vec2 at, float mass = 1.0f, const char* tag = "") {
    SceneObject& o = game.scene().CreateObject(name);
    o.SetTag(tag);
    o.transform().SetPosition({at.x, at.y, 0});
    Body& b = o.AddComponent<Body>();
    b.useAutoMass = false;
    b.mass = mass;
    b.gravityScale = 0.0f;
    o.AddComponent<CircleCollider>().radius = 0.25f;
    return b;
  }
  // Velocity gained over one step from rest.
  static float Pull(Body& b, Vec2 before) { return Length(b.Velocity() - before) / kStep; }
};

TEST_F(GravityBorderTest, PullFallsOffWithTheSquareRootOfDistance) {
  MakePlanet(6.0f, 30.0f);
  Body& near = MakeBall("Near", {1, 0});
  Body& far = MakeBall("Far", {0, 4});
  Body& inside = MakeBall("Inside", {-0.5f, 0});
  Body& heavy = MakeBall("Heavy", {0, -4}, 3.0f);
  game.Step(3);  // trigger contacts begin; one step of pull each since
  for (Body* b : {&near, &far, &inside, &heavy}) b->SetVelocity({0, 0});
  game.Step(1);
  const float atOne = Pull(near, {0, 0});
  EXPECT_NEAR(atOne, 6.0f, 0.2f);
  EXPECT_NEAR(Pull(far, {0, 0}), atOne / 2.0f, 0.1f);
  EXPECT_NEAR(Pull(inside, {0, 0}), atOne, 0.1f);        // constant within 1 unit
  EXPECT_NEAR(Pull(heavy, {0, 0}), atOne / 2.0f, 0.1f);  // the same for any mass
  EXPECT_LT(near.Velocity().x, 0.0f);                    // towards the centre
  EXPECT_LT(far.Velocity().y, 0.0f);
}

// The Earth's pull: downwards, growing linearly with the depth below the zero-gravity height,
// none above that height.
TEST_F(GravityBorderTest, EarthPullGrowsWithDepthBelowTheZeroGravityHeight) {
  struct Probe {
    Body* body;
    float startY;
  };
  std::vector<Probe> probes;
  for (auto [y, mass] : {std::pair{90.0f, 1.0f}, {80.0f, 1.0f}, {110.0f, 1.0f}}) {
    Body& b = MakeBall("Stage", {static_cast<float>(probes.size()) * 5.0f, y}, mass);
    b.SetDrag(0.0f);
    EarthGravity& e = b.object().AddComponent<EarthGravity>();
    e.yZeroGravity = 100.0f;
    e.forceMultiplier = 0.5f;
    probes.push_back({&b, y});
  }
  game.Step(11);                                    // 10 physics steps after the first update
  const float dv10 = probes[0].body->Velocity().y;  // 10 below: 10 x 0.5 = 5 per second
  const float dv20 = probes[1].body->Velocity().y;  // 20 below
  EXPECT_NEAR(dv10, -5.0f * 10 * kStep, 0.05f);
  EXPECT_NEAR(dv20 / dv10, 2.0f, 0.1f);
  EXPECT_FLOAT_EQ(probes[2].body->Velocity().y, 0.0f);  // above the zero-gravity height
}

// The launch level's drag thins with height: 0 at the ground, 0.6 from height 1000 up.
TEST_F(GravityBorderTest, VariableDragFollowsTheHeight) {
  for (auto [y, drag] :
       {std::pair{-5.0f, 0.0f}, {0.0f, 0.0f}, {500.0f, 0.3f}, {1000.0f, 0.6f}, {2500.0f, 0.6f}}) {
    Body& b = MakeBall("Stage", {0.0f, y});
    b.object().AddComponent<variableDrag>();
    game.Step(1);
    EXPECT_NEAR(b.drag, drag, 1e-4f) << y;
    game.scene().Destroy(b.object());
  }
}

TEST_F(GravityBorderTest, FastAndExemptBodiesAreNotPulled) {
  MakePlanet(6.0f, 30.0f);
  Body& fast = MakeBall("Fast", {0, 5});
  Body& exempt = MakeBall("Exempt", {5, 0}, 1.0f, "IgnoreGravity");
  Body& outside = MakeBall("Outside", {40, 0});
  game.Step(3);
  fast.SetVelocity({15, 0});
  exempt.SetVelocity({0, 0});
  game.Step(1);  // forces found after this step act in the next one
  const Vec2 fastBefore = fast.Velocity();
  game.Step(1);
  EXPECT_NEAR(Length(fast.Velocity() - fastBefore), 0.0f, 1e-4f);
  EXPECT_NEAR(Length(exempt.Velocity()), 0.0f, 1e-4f);
  EXPECT_NEAR(Length(outside.Velocity()), 0.0f, 1e-4f);
}

class BorderTest : public GravityBorderTest {
 protected:
  // A left-pushing strip whose inner edge lies at x = 10 once it has moved 5 units left.
  BorderBehaviour& MakeRightBorder() {
    SceneObject& o = game.scene().CreateObject("Border");
    o.SetLayer(game.game().LayerByName("Borders"));
    o.transform().SetPosition({25, 0, 0});
    o.transform().SetLocalScale({20, 100, 1});
    BoxCollider& c = o.AddComponent<BoxCollider>();
    c.isTrigger = true;
    BorderBehaviour& b = o.AddComponent<BorderBehaviour>();
    b.pushLeft = true;
    return b;
  }
};

TEST_F(BorderTest, PushGrowsWithDepthAndEasesWhenAlreadyLeaving) {
  BorderBehaviour& border = MakeRightBorder();
  // Circles of radius 0.25 with their centres 0.75 inside: 1 unit deep.
  Body& rocketIn = MakeBall("RocketIn", {10.75f, 10}, 1.0f, "Player");
  Body& leaving = MakeBall("Leaving", {10.75f, -10}, 1.0f, "Player");
  Body& crate = MakeBall("Crate", {10.75f, 30});
  Body& deep = MakeBall("Deep", {15.75f, 30}, 1.0f, "Player");  // 6 units deep
  game.Step(1);
  EXPECT_NEAR(border.transform().position().x, 20.0f, 1e-4f);
  game.Step(2);
  for (Body* b : {&rocketIn, &leaving, &crate, &deep}) {
    Vec3 p = b->object().transform().position();
    b->object().transform().SetPosition({b == &deep ? 15.75f : 10.75f, p.y, 0});
    b->SetVelocity({b == &leaving ? -0.5f : 0.5f, 0});
  }
  game.Step(1);  // the pushes found after this step act in the next one
  const float v0[4] = {rocketIn.Velocity().x, leaving.Velocity().x, crate.Velocity().x,
                       deep.Velocity().x};
  game.Step(1);
  EXPECT_NEAR((rocketIn.Velocity().x - v0[0]) / kStep, -1.0f, 0.05f);
  EXPECT_NEAR((leaving.Velocity().x - v0[1]) / kStep, -0.5f, 0.05f);
  // Other bodies are pushed as if 2 units deeper: back into the play area, 3 times as hard.
  EXPECT_NEAR((crate.Velocity().x - v0[2]) / kStep, -3.0f, 0.1f);
  // More than 5 units deep the push doubles: 6 x (2 x 2) x 0.5.
  EXPECT_NEAR((deep.Velocity().x - v0[3]) / kStep, -12.0f, 0.3f);
}

TEST_F(BorderTest, RocketFlyingIntoTheBorderIsStoppedAndSentBack) {
  MakeRightBorder();
  Body& b = MakeBall("Rocket", {0, 0}, 1.0f, "Player");
  b.SetDrag(0.6f);
  Body& exempt = MakeBall("Ghost", {0, 5}, 1.0f, "IgnoreGravity");
  game.Step(1);
  b.SetVelocity({15, 0});
  exempt.SetVelocity({15, 0});
  float deepest = 0.0f;
  for (int i = 0; i < 400; ++i) {
    game.Step(1);
    deepest = std::max(deepest, b.object().transform().position().x);
  }
  EXPECT_GT(deepest, 11.0f);
  EXPECT_LT(deepest, 30.0f);  // never through the 20-unit strip
  EXPECT_LT(b.object().transform().position().x, 11.0f);
  EXPECT_GT(exempt.object().transform().position().x, 30.0f);
}

}  // namespace
}  // namespace rk::game::testing
