// Sleeping craft: far craft sleep under a wake-up object until the rocket comes within 60
// units or their group leader wakes them; a sleeper that is destroyed ends its wake-up object.
#include <gtest/gtest.h>

#include "game/ai/CraftFixture.h"
#include "game/ai/WakeUpObject.h"

namespace rk::game::testing {
namespace {

class WakeUpTest : public CraftArena {
 protected:
  FlightPatterns& Sleeper(Vec2 at) {
    FlightPatterns& fp = Craft("CraftFighter", at);
    fp.wakeUpPrefab = Template("WakeUp");
    return fp;
  }
  WakeUpObject* WakeUpOf(FlightPatterns& fp) {
    return fp.object().FindInChildren<WakeUpObject>(true);
  }
};

TEST_F(WakeUpTest, AFarCraftSleepsUntilTheRocketComesWithinSixty) {
  FlightPatterns& far = Sleeper({0.0f, 100.0f});
  FlightPatterns& near = Sleeper({0.0f, 40.0f});
  FlightPatterns& plain = Craft("CraftFighter", {0.0f, 200.0f});  // no wake-up template
  game.RunFor(3.0f);
  EXPECT_FALSE(far.object().ActiveSelf());
  EXPECT_FALSE(far.initialised);
  ASSERT_NE(WakeUpOf(far), nullptr);
  EXPECT_TRUE(near.initialised);
  EXPECT_TRUE(plain.initialised);
  player->transform().SetPosition({0.0f, 45.0f, 0.0f});  // 55 units from the sleeper
  game.RunFor(1.05f);
  EXPECT_TRUE(far.object().ActiveSelf());
  EXPECT_TRUE(far.initialised);
  EXPECT_EQ(WakeUpOf(far), nullptr);
}

TEST_F(WakeUpTest, ALeaderWakesItsSleepingMembersWhereverTheRocketIs) {
  FlightPatterns& leader = Craft("CraftFighter", {0.0f, 15.0f});
  NoPatterns(leader);
  FlightPatterns& member1 = Sleeper({-150.0f, 200.0f});
  FlightPatterns& member2 = Sleeper({150.0f, 200.0f});
  leader.member1 = member1.object().ref();
  leader.member2 = member2.object().ref();
  game.RunFor(0.5f);
  game.RunFor(2.5f);  // the leader sees the rocket within its shooting range
  for (FlightPatterns* m : {&member1, &member2}) {
    EXPECT_TRUE(m->object().ActiveSelf());
    EXPECT_TRUE(m->initialised);
    EXPECT_FALSE(m->wakeUpPrefab);
    EXPECT_EQ(WakeUpOf(*m), nullptr);
  }
}

TEST_F(WakeUpTest, ASleeperDestroyedBeforeOrWhileAsleepLeavesNothingBehind) {
  FlightPatterns& early = Sleeper({0.0f, 100.0f});
  FlightPatterns& late = Sleeper({0.0f, -100.0f});
  game.Step();  // both wake-up objects exist now, not yet parented
  size_t before = game.scene().ObjectCount();
  game.scene().Destroy(early.object());
  game.RunFor(0.5f);
  game.scene().Destroy(late.object());
  game.RunFor(2.0f);
  EXPECT_EQ(game.scene().Find("WakeUp"), nullptr);
  EXPECT_LT(game.scene().ObjectCount(), before);
}

}  // namespace
}  // namespace rk::game::testing
