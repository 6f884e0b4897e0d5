// The HUD radar: blips only for hostile and allied objects within 35 units, placed at their
// offset times 0.055; the view outline; the flash on a contact never seen before, noticed
// within six searches however many contacts there are; a restarted flash lasting its full
// second; a flat object count over a long watch; and freezing once the rocket is gone.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/TestGame.h"
#include "game/player/Radar.h"

namespace rk::game::testing {
namespace {

class RadarTest : public ::testing::Test {
 protected:
  RadarTest() {
    game.LoadEmptyScene();
    game.SetFrameTime(0.01f);
    SceneObject& cam = game.scene().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -20});
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 10.0f;
    rocket = &Body("Rocket", {0, 0}, "Player");
    rocket->SetTag("Player");
  }

  SceneObject& Body(const std::string& name, Vec2 at, const std::string& layer) {
    SceneObject& o = game.scene().CreateObject(name);
    o.SetLayer(game.game().LayerByName(layer));
    o.transform().SetPosition({at.x, at.y, 0});
    auto& b = o.AddComponent<rk::Body>();
    b.gravityScale = 0;
    o.AddComponent<CircleCollider>().radius = 0.25f;
    return o;
  }

  Radar& MakeRadar() {
    SceneObject& bg = game.scene().CreateObject("RadarBg");
    background = &bg.AddComponent<SpriteRenderer>();
    SceneObject& o = game.scene().CreateObject("Radar");
    o.AddComponent<LineRenderer>();
    Radar& r = o.AddComponent<Radar>();
    SceneManager& sm = game.game().scenes();
    r.enemySquarePrefab = sm.Template("RadarBlipHostile");
    r.allySquarePrefab = sm.Template("RadarBlipAlly");
    r.playerSquarePrefab = sm.Template("RadarPlayer");
    radar = &o;
    game.Step(1);
    return r;
  }

  // The blips now under the radar, by template name.
  int Blips(const std::string& name) {
    int n = 0;
    for (SceneObject* child : radar->Children())
      n += !child->IsDestroyed() && child->name() == name;
    return n;
  }
  SceneObject* Blip(const std::string& name) {
    for (SceneObject* child : radar->Children()) {
      if (!child->IsDestroyed() && child->name() == name) return child;
    }
    return nullptr;
  }

  TestGame game;
  Camera* camera = nullptr;
  SceneObject* rocket = nullptr;
  SceneObject* radar = nullptr;
  SpriteRenderer* background = nullptr;
};

TEST_F(RadarTest, BlipsShowHostileAndAlliedObjectsInRangeOnly) {
  Body("Near", {20, 0}, "HostileLife");
  Body("Far", {35.5f + 0.25f + 0.01f, 0}, "HostileLife");  // its edge 35.51 away
  Body("Ally", {0, -10}, "AlliedLife");
  Body("Rock", {3, 3}, "NeutralObjects");
  Body("Structure", {0, 30}, "BuildingPartsHostile");
  MakeRadar();
  EXPECT_EQ(Blips("RadarPlayer"), 1);
  EXPECT_EQ(Blips("RadarBlipHostile"), 2);  // the near one and the structure
  EXPECT_EQ(Blips("RadarBlipAlly"), 1);
  SceneObject* ally = Blip("RadarBlipAlly");
  EXPECT_NEAR(ally->transform().localPosition().y, -0.55f, 1e-4f);
  bool sawNear = false;
  for (SceneObject* child : radar->Children()) {
    if (child->name() == "RadarBlipHostile" &&
        std::abs(child->transform().localPosition().x - 1.1f) < 1e-4f) {
      sawNear = true;
    }
  }
  EXPECT_TRUE(sawNear);  // 20 units right of the rocket: 1.1 radar units right of centre
}

TEST_F(RadarTest, TheViewOutlineFollowsTheCameraOnTheRadarScale) {
  rocket->transform().SetPosition({4, 2, 0});
  Radar& r = MakeRadar();
  const Vec3 tr = camera->ViewportToWorld({1, 1, 0});
  EXPECT_NEAR(r.topRightPos.x, (tr.x - 4) * 0.055f, 1e-4f);
  EXPECT_NEAR(r.topRightPos.y, (tr.y - 2) * 0.055f, 1e-4f);
  const LineRenderer* line = radar->Get<LineRenderer>();
  ASSERT_EQ(line->PositionCount(), 4);
  EXPECT_NEAR(line->GetPosition(2).x, r.bottomLeftPos.x, 1e-6f);
  EXPECT_LT(r.bottomLeftPos.y, r.topLeftPos.y);
}

TEST_F(RadarTest, ANewContactFlashesOnceAndAReturningOneDoesNot) {
  Radar& r = MakeRadar();
  game.RunFor(1.5f);
  EXPECT_EQ(r.flashes, 0);
  SceneObject& fighter = Body("Fighter", {10, 0}, "HostileLife");
  game.RunFor(0.35f);  // noticed within six searches
  EXPECT_EQ(r.flashes, 1);
  EXPECT_GT(background->color.r, 0.3f);
  game.RunFor(1.3f);  // 20 steps of 0.05 s, each rounded up to a whole frame
  EXPECT_FLOAT_EQ(background->color.r, 0.0f);
  EXPECT_FLOAT_EQ(background->color.a, 0.6f);
  // It leaves the range and comes back.
  fighter.transform().SetPosition({60, 0, 0});
  game.RunFor(0.5f);
  fighter.transform().SetPosition({10, 0, 0});
  game.RunFor(0.5f);
  EXPECT_EQ(r.flashes, 1);
}

TEST_F(RadarTest, EveryOneOfManyStillContactsIsNoticed) {
  // With a count of contacts sharing a factor with six, checking one contact in six left
  // some of them unchecked for good.
  for (int contacts : {2, 6, 12}) {
    SCOPED_TRACE(contacts);
    game.LoadEmptyScene();
    rocket = &Body("Rocket", {0, 0}, "Player");
    rocket->SetTag("Player");
    Radar& r = MakeRadar();
    game.RunFor(0.4f);
    for (int i = 0; i < contacts; ++i) Body("Turret", {2.0f * i - 10, 5}, "HostileLife");
    game.RunFor(0.4f);
    EXPECT_EQ(r.registeredColliders.size(), static_cast<size_t>(contacts));
  }
}

TEST_F(RadarTest, AFlashRestartedByANewcomerLastsAFullSecond) {
  Radar& r = MakeRadar();
  Body("First", {5, 0}, "HostileLife");
  game.RunFor(0.6f);
  ASSERT_EQ(r.flashes, 1);
  Body("Second", {-5, 0}, "HostileLife");
  game.RunFor(0.35f);
  ASSERT_EQ(r.flashes, 2);
  game.RunFor(0.6f);  // well inside the restarted second
  EXPECT_GT(background->color.r, 0.1f);
  game.RunFor(0.5f);
  EXPECT_FLOAT_EQ(background->color.r, 0.0f);
}

TEST_F(RadarTest, BlipsRemoveThemselvesAndTheRadarFreezesWithoutTheRocket) {
  for (int i = 0; i < 20; ++i) Body("Craft", {1.5f * i - 15, 8}, "HostileLife");
  MakeRadar();
  game.RunFor(1.0f);
  const size_t objects = game.scene().ObjectCount();
  game.RunFor(10.0f);
  EXPECT_LE(game.scene().ObjectCount(), objects + 20);  // one search's worth of slack
  EXPECT_GE(game.scene().ObjectCount() + 20, objects);
  game.scene().Destroy(*rocket);
  game.RunFor(0.5f);
  EXPECT_EQ(Blips("RadarBlipHostile"), 0);
  game.RunFor(0.5f);
  EXPECT_EQ(Blips("RadarBlipHostile"), 0);
}

}  // namespace
}  // namespace rk::game::testing
