// The craft of the green nebula levels: the rammer that dies ramming the rocket for a small,
// uncapped hit; the squad leader that wakes its sleeping members; the carrier that keeps
// launching scouts that never count and burn out.
#include <gtest/gtest.h>

#include "game/ai/CraftFixture.h"
#include "game/ai/WakeUpObject.h"
#include "game/world/ObjectCreatorArea.h"

namespace rk::game::testing {
namespace {

class RammerSquadTest : public CraftArena {
 protected:
  Health& RocketHealth() {
    Health& h = player->AddComponent<Health>();
    h.healthbarPrefab = Template("HealthBar");
    h.maxHealth = 100.0f;
    return h;
  }
};

TEST_F(RammerSquadTest, RammerDiesOnTheRocketAfterASmallHit) {
  Health& rocket = RocketHealth();
  FlightPatterns& rammer = Craft("CraftRammer", {0.0f, 10.0f}, 270.0f);
  Ref<SceneObject> ref = rammer.object().ref();
  EXPECT_FALSE(rammer.bulletPrefabToShoot);  // it has no gun: the ram is its weapon
  for (int i = 0; i < 600 && ref; ++i) game.Step(1);
  EXPECT_FALSE(ref) << "the rammer never reached the rocket";
  const float lost = rocket.maxHealth - rocket.currentHealth;
  EXPECT_GT(lost, 3.0f);   // the fixed ram damage at least
  EXPECT_LT(lost, 12.0f);  // uncapped, so it must stay small by itself
}

TEST_F(RammerSquadTest, SquadLeaderWakesItsSleepingMembersWhenTheRocketComesInRange) {
  FlightPatterns& m1 = Craft("CraftFighter", {-70.0f, 0.0f});
  FlightPatterns& m2 = Craft("CraftFighter", {70.0f, 0.0f});
  FlightPatterns& loner = Craft("CraftFighter", {0.0f, 100.0f});
  for (FlightPatterns* m : {&m1, &m2, &loner}) m->wakeUpPrefab = Template("WakeUp");
  FlightPatterns& leader = Craft("CraftSquadLeader", {0.0f, 40.0f});
  leader.member1 = m1.object().ref();
  leader.member2 = m2.object().ref();
  game.RunFor(1.5f);
  EXPECT_FALSE(m1.initialised);  // asleep: far from the rocket, the leader out of range
  EXPECT_FALSE(m1.object().ActiveSelf());

  player->transform().SetPosition({0.0f, 30.0f, 0.0f});  // within the leader's range
  game.RunFor(2.5f);
  EXPECT_TRUE(m1.initialised);
  EXPECT_TRUE(m2.initialised);
  EXPECT_GT(m1.approachRange, 800.0f);  // woken members never disengage
  EXPECT_FALSE(loner.initialised);      // a craft of no squad sleeps on
}

TEST_F(RammerSquadTest, CarrierLaunchesUncountedScoutsThatBurnOut) {
  SceneObject* carrier =
      game.scene().Instantiate(Template("BossCarrier"), {0.0f, 30.0f, 0.0f}, 0.0f);
  ASSERT_NE(carrier, nullptr);
  ObjectCreatorArea* bay = carrier->FindInChildren<ObjectCreatorArea>();
  ASSERT_NE(bay, nullptr);
  EXPECT_TRUE(Health::Of(*carrier)->deathContributesToGoal);
  game.RunFor(7.0f);
  std::vector<SceneObject*> scouts;
  game.scene().ForEachObject([&](SceneObject& o) {
    if (o.name().rfind("CarrierScout", 0) == 0 && o.Get<Health>() != nullptr) scouts.push_back(&o);
  });
  ASSERT_FALSE(scouts.empty());
  Health* scout = Health::Of(*scouts.front());
  EXPECT_FALSE(scout->deathContributesToGoal);
  Ref<SceneObject> first = scouts.front()->ref();
  game.RunFor(32.0f);  // its lifetime runs out
  EXPECT_FALSE(first);
}

}  // namespace
}  // namespace rk::game::testing
