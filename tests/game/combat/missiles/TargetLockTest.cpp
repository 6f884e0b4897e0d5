// The missile lock: cycling through the hostile objects in range with wrap-around, what
// counts as a candidate, the automatic hold of the homing types, and the hand-over of a
// tapped target, which only the homing types take.
#include <set>

#include "engine/core/Game.h"
#include "game/combat/missiles/MissileScene.h"

namespace rk::game::missiles {
namespace {

TEST_F(MissileScene, TabStepsThroughTheEnemiesInRangeAndWraps) {
  State(2);  // no automatic lock: only the key moves it
  Rocket();
  SceneObject& a = Enemy("A", {5, 0});
  SceneObject& b = Enemy("B", {0, 8}, 2.0f, "BuildingPartsHostile");
  SceneObject& c = Enemy("C", {-3, -12}, 2.0f, "HostileObjects");
  Enemy("Far", {0, 20.8f});
  Enemy("Neutral", {2, 2}, 2.0f, "NeutralObjects");
  game.Step(1);
  EXPECT_EQ(Locked(), nullptr);

  std::vector<SceneObject*> order;
  for (int press = 0; press < 4; ++press) {
    game.Press("Tab");
    game.Step(1);
    game.Release("Tab");
    game.Step(1);
    order.push_back(Locked());
    EXPECT_EQ(lock->target.get(), order.back());
  }
  EXPECT_EQ(std::set<SceneObject*>(order.begin(), order.begin() + 3),
            (std::set<SceneObject*>{&a, &b, &c}));
  EXPECT_EQ(order[3], order[0]);  // wrapped to the first after the third
  // Only one marker ever, and it sits on its target.
  int markers = 0;
  game.scene().ForEachObject([&](SceneObject& o) { markers += o.CompareTag("TargetSquare"); });
  EXPECT_EQ(markers, 1);
  EXPECT_NEAR(game.scene().FindWithTag("TargetSquare")->transform().position().x,
              order[3]->transform().position().x, 1e-3f);
}

TEST_F(MissileScene, LightCandidatesNothingInRangeAndTheLockSwitch) {
  State(2);
  Rocket();
  Enemy("Heavy", {4, 0});
  game.Step(1);
  lock->ChangeTarget();
  SceneObject* heavy = Locked();
  ASSERT_NE(heavy, nullptr);
  // Nothing in range: the lock stays.
  rocket->transform().SetPosition({100, 100, 0});
  game.Step(1);
  lock->ChangeTarget();
  game.Step(1);
  EXPECT_EQ(Locked(), heavy);
  // A candidate lighter than 0.2 yields a marker that vanishes at its next frame.
  Enemy("Pebble", {101, 100}, 0.1f);
  lock->ChangeTarget();
  EXPECT_NE(game.scene().FindWithTag("TargetSquare"), nullptr);
  game.Step(2);
  EXPECT_EQ(game.scene().FindWithTag("TargetSquare"), nullptr);
  // Switched off, the key does nothing.
  lock->ChangeLockMode(false);
  rocket->transform().SetPosition({0, 0, 0});
  game.Step(1);
  lock->ChangeTarget();
  EXPECT_EQ(game.scene().FindWithTag("TargetSquare"), nullptr);
}

TEST_F(MissileScene, HomingTypesHoldALockAutomatically) {
  struct Item {
    int secondary;
    bool holds;
  };
  for (const Item& item : {Item{1, false}, Item{2, false}, Item{3, true}, Item{4, true}}) {
    SCOPED_TRACE(item.secondary);
    game.LoadEmptyScene();
    State(item.secondary);
    Rocket();
    SceneObject& first = Enemy("First", {6, 0});
    game.RunFor(0.3f);
    EXPECT_EQ(Locked() == &first, item.holds);
    if (!item.holds) continue;
    // The target dies: another one in range is locked within 0.2 s.
    SceneObject& second = Enemy("Second", {-6, 3});
    first.Get<Health>()->AdjustHealth(-999.0f, nullptr, true);
    game.RunFor(0.25f);
    EXPECT_EQ(Locked(), &second);
    // It flies off beyond 20 units: with nobody left in range the marker stays on it, and
    // a newcomer in range takes the lock.
    second.transform().SetPosition({-25, 3, 0});
    game.RunFor(0.3f);
    EXPECT_EQ(Locked(), &second);
    SceneObject& third = Enemy("Third", {0, 9});
    game.RunFor(0.25f);
    EXPECT_EQ(Locked(), &third);
  }
}

}  // namespace
}  // namespace rk::game::missiles
