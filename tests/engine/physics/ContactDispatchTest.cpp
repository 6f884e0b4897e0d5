// Contact and trigger callbacks after the step: both sides, whatever the first callback does.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsSceneFixture.h"

namespace rk {
namespace {

// Deactivates or destroys whatever it touches, and counts what it hears.
class Probe : public Component {
 public:
  enum class Act { kNothing, kDeactivateOther, kDestroyOther };
  Act act = Act::kNothing;
  int begins = 0, ends = 0, triggerBegins = 0, triggerStays = 0;
  SceneObject* other = nullptr;
  Vec2 relativeVelocity;
  Body* otherBody = nullptr;
  Probe* tally = this;  // where the counts go

  void OnContactBegin(const Contact& c) override {
    ++tally->begins;
    tally->other = c.otherObject;
    tally->otherBody = c.otherBody;
    tally->relativeVelocity = c.relativeVelocity;
    // Only a side still in play acts, so the first side called takes the other out.
    if (!object().ActiveInHierarchy() || object().IsDestroyed()) return;
    if (act == Act::kDeactivateOther) c.otherObject->SetActive(false);
    if (act == Act::kDestroyOther) Destroy(c.otherObject);
  }
  void OnContactEnd(const Contact&) override { ++tally->ends; }
  void OnTriggerBegin(Collider&) override { ++tally->triggerBegins; }
  void OnTriggerStay(Collider&) override { ++tally->triggerStays; }
};

class ContactDispatchTest : public testing::PhysicsSceneTest {};

TEST_F(ContactDispatchTest, BothSidesHearTheContactWhenTheFirstRemovesTheOther) {
  for (Probe::Act act : {Probe::Act::kDeactivateOther, Probe::Act::kDestroyOther}) {
    SceneObject& bullet = Ball("bullet", {-1.0f, 0.0f}, 0.2f);
    SceneObject& enemy = Ball("enemy", {0.0f, 0.0f}, 0.5f);
    // Copies: a destroyed side's probe is freed at the end of the frame.
    Probe bp, ep;
    bullet.AddComponent<Probe>().tally = &bp;
    enemy.AddComponent<Probe>().tally = &ep;
    bullet.Get<Probe>()->act = enemy.Get<Probe>()->act = act;
    // Whichever side is called first takes the other out of play.
    bullet.Get<Body>()->SetVelocity({20.0f, 0.0f});
    const Body* bulletBody = bullet.Get<Body>();
    const Ref<SceneObject> refs[] = {bullet.ref(), enemy.ref()};
    game.Step(5);
    EXPECT_EQ(bp.begins, 1);
    EXPECT_EQ(ep.begins, 1);
    EXPECT_EQ(bp.other, &enemy);
    EXPECT_EQ(ep.other, &bullet);
    EXPECT_EQ(ep.otherBody, bulletBody);
    // Pre-solver relative velocity, seen from each side.
    EXPECT_NEAR(ep.relativeVelocity.x, 20.0f, 0.5f);
    EXPECT_NEAR(bp.relativeVelocity.x, -20.0f, 0.5f);
    game.Step(3);
    // The side left in play hears the end of a deactivated partner, never of a destroyed one.
    EXPECT_EQ(bp.begins + ep.begins, 2);
    EXPECT_EQ(bp.ends + ep.ends, act == Probe::Act::kDeactivateOther ? 1 : 0);
    for (const Ref<SceneObject>& r : refs) {
      if (r) game.scene().Destroy(*r);
    }
    game.Step(1);
  }
}

TEST_F(ContactDispatchTest, AChildCollidersContactAlsoReachesItsBodysObject) {
  SceneObject& ship = game.scene().CreateObject("ship");
  ship.AddComponent<Body>();
  Probe& shipProbe = ship.AddComponent<Probe>();
  SceneObject& wing = game.scene().CreateObject("wing", &ship);
  wing.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  wing.AddComponent<BoxCollider>().size = {0.5f, 0.5f};
  Probe& wingProbe = wing.AddComponent<Probe>();
  SceneObject& rock = Ball("rock", {1.0f, 2.0f}, 0.3f);
  rock.Get<Body>()->SetVelocity({0.0f, -20.0f});
  game.Step(10);
  EXPECT_EQ(wingProbe.begins, 1);
  EXPECT_EQ(shipProbe.begins, 1);
  EXPECT_EQ(shipProbe.other, &rock);
  EXPECT_EQ(wing.Get<BoxCollider>()->attachedBody(), ship.Get<Body>());
}

TEST_F(ContactDispatchTest, TriggerStayEveryStepAndNothingForInactiveObjects) {
  SceneObject& field = game.scene().CreateObject("field");
  auto& fc = field.AddComponent<CircleCollider>();
  fc.radius = 3.0f;
  fc.isTrigger = true;
  Probe& fieldProbe = field.AddComponent<Probe>();
  SceneObject& rock = Ball("rock", {1.0f, 0.0f});
  Probe& rockProbe = rock.AddComponent<Probe>();
  game.Step(4);
  EXPECT_EQ(fieldProbe.triggerBegins, 1);
  EXPECT_EQ(rockProbe.triggerBegins, 1);
  EXPECT_EQ(fieldProbe.triggerStays, 4);
  EXPECT_EQ(rockProbe.triggerStays, 4);
  rock.SetActive(false);
  game.Step(3);
  EXPECT_EQ(fieldProbe.triggerStays, 4);
  EXPECT_EQ(rockProbe.triggerStays, 4);
  rock.SetActive(true);  // back in the world at once, the pair begins again
  game.Step(1);
  EXPECT_EQ(rockProbe.triggerBegins, 2);
  EXPECT_EQ(rockProbe.triggerStays, 5);
}

}  // namespace
}  // namespace rk
