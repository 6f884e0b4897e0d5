// The autopilot's choice of target from the scene's component lists: units that count, by
// distance and kind, seen exactly while they are active (deactivated, re-activated or
// destroyed in the middle of a frame); a held captive's cage; a pick-up only when near; the
// shunned target passed over; and a unit near a creature to protect fought first.
#include <gtest/gtest.h>

#include "game/autopilot/TargetPicker.h"
#include "game/level/CheckIfCreatureIsAlive.h"
#include "game/support/CombatScene.h"
#include "game/world/Collectable.h"
#include "game/world/FreeCapturedCreature.h"

namespace rk::game::testing {
namespace {

class TargetPickerTest : public CombatScene {
 protected:
  // An object with a Health at `x` on the line y = 0; `counts` makes it count towards the goal.
  SceneObject& Unit(const std::string& name, float x, bool counts = true) {
    SceneObject& o = game.scene().CreateObject(name);
    o.transform().SetPosition({x, 0.0f, 0.0f});
    o.AddComponent<Health>().deathContributesToGoal = counts;
    return o;
  }
  SceneObject* Pick(const SceneObject* shunned = nullptr) {
    return picker.Pick(game.scene(), {0.0f, 0.0f}, shunned);
  }
  TargetPicker picker;
};

TEST_F(TargetPickerTest, TheNearestCountingUnitWhileItIsActive) {
  SceneObject& far = Unit("Far", 20.0f);
  SceneObject& near = Unit("Near", 10.0f);
  Unit("Bystander", 2.0f, false);  // does not count: never a target
  EXPECT_EQ(Pick(), &near);
  near.SetActive(false);
  EXPECT_EQ(Pick(), &far);
  near.SetActive(true);
  EXPECT_EQ(Pick(), &near);
  EXPECT_EQ(Pick(&near), &far);  // shunned for a while
  game.scene().Destroy(near);
  EXPECT_EQ(Pick(), &far);
  game.scene().Destroy(far);
  EXPECT_EQ(Pick(), nullptr);
  // A unit made in the middle of a frame is a candidate at once.
  SceneObject& late = Unit("Late", 30.0f);
  EXPECT_EQ(Pick(), &late);
}

TEST_F(TargetPickerTest, ACaptiveLeadsToItsCageAndAPickUpOnlyWhenNear) {
  SceneObject& unit = Unit("Unit", 10.0f);  // a structure: weighs as if three times as far
  SceneObject& cage = Unit("Cage", 30.0f, false);
  SceneObject& captive = game.scene().CreateObject("Captive");
  captive.transform().SetPosition({31.0f, 0.0f, 0.0f});
  auto& hold = captive.AddComponent<FreeCapturedCreature>();
  hold.object1 = cage.ref();
  EXPECT_EQ(Pick(), &cage);  // 30 x 0.7 beats 10 x 3
  hold.released = true;
  EXPECT_EQ(Pick(), &unit);
  SceneObject& drop = game.scene().CreateObject("Drop");
  drop.AddComponent<Collectable>();
  drop.transform().SetPosition({14.0f, 0.0f, 0.0f});  // beyond a pick-up's reach
  EXPECT_EQ(Pick(), &unit);
  drop.transform().SetPosition({9.0f, 0.0f, 0.0f});
  EXPECT_EQ(Pick(), &drop);
}

TEST_F(TargetPickerTest, AUnitNearACreatureToProtectIsFoughtFirstFromTheNextPick) {
  SceneObject& near = Unit("Near", 10.0f);
  SceneObject& raider = Unit("Raider", 18.0f);
  SceneObject& ward = game.scene().CreateObject("Ward");
  ward.transform().SetPosition({30.0f, 0.0f, 0.0f});
  game.scene().CreateObject("Guard").AddComponent<CheckIfCreatureIsAlive>().creatureToCheck =
      ward.ref();
  EXPECT_EQ(Pick(), &near);    // the wards are found by this pick ...
  EXPECT_EQ(Pick(), &raider);  // ... and used by the next: 18 x 0.5 beats 10
}

}  // namespace
}  // namespace rk::game::testing
