// Pick-ups, objects that die with what they hang on, captives and conditional deaths.
#include "engine/physics/Body.h"
#include "game/components/PartnerFields.h"
#include "game/level/LevelGoals.h"
#include "game/support/CombatScene.h"
#include "game/world/AddDependentGameObject.h"
#include "game/world/Collectable.h"
#include "game/world/ConditionalDeath.h"
#include "game/world/FreeCapturedCreature.h"

namespace rk::game::testing {
namespace {

// Adds to the empty scene what a pick-up acts on: real level goals that hold credits, and a rocket
// with a body, a collider and 100 health.
class CollectablesTest : public CombatScene {
 protected:
  CollectablesTest() {
    // The type is spelled out in full because the inherited method LevelGoals() hides the plain
    // name inside this class.
    goals = &game.scene().CreateObject("LevelGoals").AddComponent<rk::game::LevelGoals>();
    player->SetLayer(14);
    Body& b = player->AddComponent<Body>();
    // Kinematic, so contacts and forces do not push the rocket and distances to it stay as set up.
    b.bodyType = BodyType::Kinematic;
    b.useAutoMass = false;
    player->AddComponent<CircleCollider>().radius = 0.5f;
    rocketHealth = &AddHealth(*player, 100.0f);
  }

  SceneObject& Drop(Vec2 at) {
    return *game.scene().Instantiate(Template("Collectable"), {at.x, at.y, 0.0f}, 0.0f);
  }

  // Both pointers only observe; the scene's objects own the components.
  rk::game::LevelGoals* goals = nullptr;
  Health* rocketHealth = nullptr;
};

TEST_F(CollectablesTest, APickUpFliesToTheRocketHealsItAndPaysOnce) {
  game.Step(1);
  // Half of the 100 maximum leaves room for the heal, so the sum checked below is not cut off at
  // the cap.
  rocketHealth->currentHealth = 50.0f;
  const int before = goals->levelCreditsCurrent;
  Ref<SceneObject> drop = Drop({4.0f, 3.0f}).ref();
  // Read now, because the drop is expected to be gone after the run.
  const float heal = drop.get()->Get<Collectable>()->healingPoints;
  game.RunFor(3.0f);
  EXPECT_FALSE(drop);
  // An exact count: a second payment during the three seconds would fail here.
  EXPECT_EQ(goals->levelCreditsCurrent, before + 1);
  EXPECT_FLOAT_EQ(rocketHealth->currentHealth, 50.0f + heal);

  // An allied craft is healed, with no credit.
  SceneObject& ally = Ball("Ally", {-3.0f, 0.0f}, 1.0f, 15, 0.5f);
  Health& allyHealth = AddHealth(ally, 40.0f);
  game.Step(1);
  allyHealth.currentHealth = 10.0f;
  // Dropped right on the ally and three units from the rocket, so the ally is the one to take it:
  // 10 + 5 = 15, well under its maximum of 40.
  SceneObject& second = Drop({-3.0f, 0.0f});
  second.Get<Collectable>()->healingPoints = 5.0f;
  Ref<SceneObject> secondRef = second.ref();
  game.RunFor(0.5f);
  EXPECT_FALSE(secondRef);
  EXPECT_FLOAT_EQ(allyHealth.currentHealth, 15.0f);
  EXPECT_EQ(goals->levelCreditsCurrent, before + 1);
}

TEST_F(CollectablesTest, ADependentDiesWithItsHostAndNotBefore) {
  SceneObject& core = Ball("Core", {10.0f, 0.0f}, 5.0f, 17);
  AddHealth(core);
  SceneObject& pylon = Ball("Pylon", {12.0f, 0.0f}, 5.0f, 17);
  AddHealth(pylon, 40.0f);
  auto& link = pylon.AddComponent<AddDependentGameObject>();
  link.objectToDependOn = core.ref();
  Ref<SceneObject> pylonRef = pylon.ref();
  // Three seconds with the core alive show that the link alone does not kill the pylon.
  game.RunFor(3.0f);
  ASSERT_TRUE(pylonRef);
  // The core is removed outright, not damaged, so the pylon has to react to its host being gone.
  game.scene().Destroy(core);
  game.RunFor(3.0f);
  EXPECT_FALSE(pylonRef);

  // With three dependencies and all required, two gone is not enough.
  SceneObject& a = Ball("A", {0.0f, 5.0f}, 1.0f, 17);
  SceneObject& b = Ball("B", {1.0f, 5.0f}, 1.0f, 17);
  SceneObject& c = Ball("C", {2.0f, 5.0f}, 1.0f, 17);
  SceneObject& held = Ball("Held", {3.0f, 5.0f}, 1.0f, 17);
  AddHealth(held, 20.0f);
  auto& three = held.AddComponent<AddDependentGameObject>();
  three.objectToDependOn = a.ref();
  three.object2ToDependOn = b.ref();
  three.object3ToDependOn = c.ref();
  Ref<SceneObject> heldRef = held.ref();
  game.RunFor(1.0f);
  // All three hosts must be counted before two are removed, or surviving their loss would prove
  // nothing.
  EXPECT_EQ(three.objectsLoaded, 3);
  game.scene().Destroy(a);
  game.scene().Destroy(b);
  game.RunFor(3.0f);
  ASSERT_TRUE(heldRef);
  game.scene().Destroy(c);
  game.RunFor(3.0f);
  EXPECT_FALSE(heldRef);
}

TEST_F(CollectablesTest, ACaptiveHeldByTwoCagesIsFreedWhenBothAreGoneAndJoinsTheRocket) {
  SceneObject& cageA = Ball("CageA", {20.0f, 0.0f}, 1.0f, 17);
  SceneObject& cageB = Ball("CageB", {24.0f, 0.0f}, 1.0f, 17);
  SceneObject* captive =
      game.scene().Instantiate(Template("CapturedCreature"), {22.0f, 0.0f, 0.0f}, 0.0f);
  auto* hold = captive->Get<FreeCapturedCreature>();
  hold->object1 = cageA.ref();
  hold->object2 = cageB.ref();
  // Taken before the first step, so any drift while captive is measured from the spawn point.
  const Vec3 heldAt = captive->transform().position();
  game.RunFor(1.5f);
  EXPECT_EQ(hold->objectsAttached, 2);
  EXPECT_EQ(captive->layer(), FreeCapturedCreature::kCapturedLayer);
  // The fallback of -1 differs from the expected 0, so a field that could not be read would fail
  // the check.
  EXPECT_FLOAT_EQ(PartnerFields::ReadFloat(*captive, "Assistant", "maxVelocity", -1.0f), 0.0f);
  game.scene().Destroy(cageA);
  game.RunFor(2.0f);
  EXPECT_EQ(captive->layer(), FreeCapturedCreature::kCapturedLayer);   // one cage still holds it
  EXPECT_LT(Distance(captive->transform().position(), heldAt), 0.2f);  // and it stays put
  game.scene().Destroy(cageB);
  // The release has to follow the loss of the second cage within 1.1 seconds.
  game.RunFor(1.1f);
  EXPECT_TRUE(hold->released);
  EXPECT_EQ(captive->layer(), FreeCapturedCreature::kAlliedLayer);
  EXPECT_FLOAT_EQ(PartnerFields::ReadFloat(*captive, "Assistant", "maxVelocity", 0.0f),
                  hold->originalMaxVelocity);
  EXPECT_GT(hold->originalShootRange, 0.0f);
  // Freed, it flies to the rocket as an escort and stays in the level.
  Ref<SceneObject> ref = captive->ref();
  // The captive starts about 22 units from the rocket, so ending within 12 means it flew some ten
  // units towards it.
  game.RunFor(6.0f);
  ASSERT_TRUE(ref);
  EXPECT_LT(Distance(captive->transform().position(), player->transform().position()), 12.0f);
}

TEST_F(CollectablesTest, ConditionalDeathByLifetimeAndNothingWhenOff) {
  SceneObject& idle = Ball("Idle", {0.0f, 8.0f}, 1.0f, 7);
  // Left at its defaults, which must not schedule a death.
  auto& off = idle.AddComponent<ConditionalDeath>();
  SceneObject& timed = Ball("Timed", {0.0f, 9.0f}, 1.0f, 7);
  AddHealth(timed, 10.0f);
  timed.AddComponent<ConditionalDeath>().maxLifetime = 2.0f;
  Ref<SceneObject> timedRef = timed.ref();
  game.Step(1);
  EXPECT_FALSE(off.IsScheduled());
  // With the first step of 0.02 s this makes about 1.52 s, short of the 2 s lifetime; the next run
  // takes it to about 3.52 s, well past it.
  game.RunFor(1.5f);
  EXPECT_TRUE(timedRef);
  game.RunFor(2.0f);
  EXPECT_FALSE(timedRef);
}

}  // namespace
}  // namespace rk::game::testing
