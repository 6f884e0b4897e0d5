// The AdjustHealth contract: per-call limits, the certain kill, no revival, the maximum,
// the one-second guard between death sequences and the bar.
#include "engine/render/SpriteRenderer.h"
#include "game/support/CombatScene.h"

namespace rk::game::testing {
namespace {

// Checks how Health changes under direct calls and over time. Most tests put a ball with a Health
// into the combat scene, step the game so that Health starts, then call AdjustHealth and read its
// public fields. That first step matters, because a call made before it is dropped. Results of the
// call itself, such as the new health or a kill, are read straight away, while regeneration, the
// bar's position and the speed limits need further steps. Expected values start from a maximum of
// 100 unless a test sets its own.
class AdjustHealthTest : public CombatScene {
 protected:
  // Returns a Health that has already started, so a test can call AdjustHealth at once. The step
  // also starts whatever else was added to the scene before it.
  Health& Target(int layer, float maxHealth = 100.0f) {
    SceneObject& o = Ball("Target", {3.0f, 0.0f}, 1.0f, layer);
    Health& h = AddHealth(o, maxHealth);
    game.Step(1);
    return h;
  }
};

TEST_F(AdjustHealthTest, DamageIsLimitedPerCallUnlessDestroyMe) {
  struct Case {
    int layer;
    float amount;
    bool destroyMe;
    float expected;
  } cases[] = {
      {14, -100.0f, false, 85.0f},  // the rocket: 15 per call
      {12, -100.0f, false, 85.0f},  // a shield: 15 per call
      {6, -100.0f, false, 70.0f},   // anything else: 30 per call
      {6, -999.0f, false, 70.0f},   // a scripted kill without destroyMe is limited too
      {6, -60.0f, true, 40.0f},     // destroyMe lifts the limit
      {14, 50.0f, false, 100.0f},   // healing is never limited but stops at the maximum
  };
  for (const Case& c : cases) {
    Health& h = Target(c.layer);
    // Healing needs room below the maximum. The rocket would lose just 15 to an ordinary call, so
    // destroyMe is used to take the whole 40: 100 falls to 60, and healing by 50 then stops at
    // 100, not 110.
    if (c.amount > 0) h.AdjustHealth(-40.0f, nullptr, true);
    h.AdjustHealth(c.amount, nullptr, c.destroyMe);
    EXPECT_FLOAT_EQ(h.currentHealth, c.expected) << "layer " << c.layer << " amount " << c.amount;
    // The next case puts its ball on the same spot, so this one has to be gone first.
    game.scene().Destroy(h.object());
    game.Step(1);
  }
}

TEST_F(AdjustHealthTest, CertainKillDestroysAtOnceAndTheDeadStayDead) {
  Health& h = Target(6);
  Ref<SceneObject> ref = h.object().ref();
  h.AdjustHealth(-999.0f, nullptr, true);
  // The reference turns false inside the call, with no step between. The later calls go through h,
  // which checks that health at or below zero also refuses healing.
  EXPECT_FALSE(ref);
  EXPECT_LE(h.currentHealth, 0.0f);
  h.AdjustHealth(50.0f, nullptr, false);  // no revival
  EXPECT_LE(h.currentHealth, 0.0f);
}

TEST_F(AdjustHealthTest, NothingHappensBeforeInitialisation) {
  SceneObject& o = Ball("Fresh", {3.0f, 0.0f}, 1.0f, 6);
  Health& h = AddHealth(o);
  h.AdjustHealth(-999.0f, nullptr, true);  // before Start
  // The early kill is dropped, not kept for later: the object survives, and after its start the
  // health is the full 100, not a reduced value.
  EXPECT_TRUE(o.ref());
  game.Step(1);
  EXPECT_FLOAT_EQ(h.currentHealth, 100.0f);
}

TEST_F(AdjustHealthTest, NegativeMaximumKillsAtTheNextRegenerationTick) {
  Health& h = Target(6);
  h.regenerationRate = 1.0f;
  h.Schedule("Regenerate", 0.1f);
  Ref<SceneObject> ref = h.object().ref();
  // No AdjustHealth call follows, so lowering the maximum has to take effect through the scheduled
  // Regenerate. The tick is due after 0.1 s and the run of 0.2 s covers it.
  h.maxHealth = -999.0f;
  game.RunFor(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(AdjustHealthTest, TwoLethalCallsHalfASecondApartGiveOneDeath) {
  KillCounter& goals = LevelGoals();
  SceneObject& o = Ball("Enemy", {3.0f, 0.0f}, 1.0f, 6);
  Health& h = AddHealth(o, 20.0f);
  h.deathContributesToGoal = true;
  h.pooledBullet = true;  // stays in the scene, so the second call really reaches it
  h.destroyedExplosionPrefab = Template("CollisionSpark");
  game.Step(1);
  // 20 - 30 = -10, so this call is lethal without destroyMe and stays within the limit of 30.
  h.AdjustHealth(-30.0f, nullptr, false);
  SceneObject* firstExplosion = h.explosionInstance.get();
  ASSERT_NE(firstExplosion, nullptr);
  game.RunFor(0.5f);
  h.AdjustHealth(-30.0f, nullptr, false);
  EXPECT_EQ(goals.kills, 1);
  // The same pointer as before shows that the second call, 0.5 s later and so inside the guard,
  // spawned no new explosion. The kill count alone would not show that.
  EXPECT_EQ(h.explosionInstance.get(), firstExplosion);
}

TEST_F(AdjustHealthTest, BarFadesInAndChangesColourAsHealthFalls) {
  Health& h = Target(6);
  SceneObject* fill = h.fill.get();
  ASSERT_NE(fill, nullptr);
  auto* sprite = fill->Get<SpriteRenderer>();
  EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);  // invisible at full health
  h.AdjustHealth(-5.0f, nullptr, false);   // 95 %: half transparent
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
  h.AdjustHealth(-5.0f, nullptr, false);  // 90 %
  EXPECT_NEAR(sprite->color.a, 1.0f, 1e-4f);
  EXPECT_NEAR(sprite->color.b, 0.7f, 1e-4f);
  // A loss of 40 is split in two because one call takes at most 30 on this layer. Together they
  // bring 90 down to 50.
  h.AdjustHealth(-30.0f, nullptr, false);
  h.AdjustHealth(-10.0f, nullptr, false);  // 50 %
  // The colour is not held within 0 to 1: red goes above one and blue below zero, and the checks
  // expect exactly that.
  EXPECT_NEAR(sprite->color.r, 1.6f, 1e-4f);
  EXPECT_NEAR(sprite->color.g, 0.8f, 1e-4f);
  EXPECT_NEAR(sprite->color.b, -0.4f, 1e-4f);
  EXPECT_NEAR(h.percentageHealth, 0.5f, 1e-6f);
  // Width follows the fraction, scaled by 0.15 * sqrt(maxHealth).
  EXPECT_NEAR(fill->transform().localScale().x, 0.5f * 1.5f, 1e-4f);
}

TEST_F(AdjustHealthTest, BarFollowsTheHostAndGoesWithIt) {
  Health& h = Target(6);
  // Set after the bar exists, so the offset has to be read while the bar follows and not just when
  // it is made. The host at x = 10 gives 10.5; the bar also sits one unit above the host's y of 4.
  h.healthbarXOffset = 0.5f;
  SceneObject* bar = h.healthbar.get();
  ASSERT_NE(bar, nullptr);
  h.object().transform().SetPosition({10.0f, 4.0f, 0.0f});
  game.Step(1);
  EXPECT_NEAR(bar->transform().position().x, 10.5f, 1e-4f);
  EXPECT_NEAR(bar->transform().position().y, 5.0f, 1e-4f);
  Ref<SceneObject> barRef = bar->ref();
  h.AdjustHealth(-999.0f, nullptr, true);
  // The bar is checked one step after its host's death, not at once.
  game.Step(1);
  EXPECT_FALSE(barRef);
}

// The object is built by hand because Ball and AddHealth would give it a mass and a maximum. Here
// the mass is left to the body and its collider, and the maximum follows as 15 per unit of mass.
TEST_F(AdjustHealthTest, AutomaticMassSetsTheMaximum) {
  SceneObject& o = game.scene().CreateObject("Rock");
  o.transform().SetPosition({3.0f, 0.0f, 0.0f});
  o.AddComponent<Body>().gravityScale = 0.0f;
  o.AddComponent<CircleCollider>().radius = 0.5f;
  Health& h = o.AddComponent<Health>();
  h.healthbarPrefab = Template("HealthBar");
  game.Step(1);
  float mass = o.body->Mass();
  EXPECT_GT(mass, 0.0f);
  EXPECT_NEAR(h.maxHealth, 15.0f * mass, 1e-3f);
  EXPECT_NEAR(h.currentHealth, h.maxHealth, 1e-3f);
}

TEST_F(AdjustHealthTest, SpeedAndSpinAreLimited) {
  SceneObject& o = Ball("Fast", {3.0f, 0.0f}, 1.0f, 6);
  AddHealth(o);
  game.Step(1);
  // This velocity has length 50. Limited to 20 it becomes (12, 16), so the ratio of 0.75 shows
  // that the direction is kept.
  o.body->SetVelocity({30.0f, 40.0f});
  o.body->SetAngularVelocity(1600.0f);
  game.RunFor(0.1f);
  EXPECT_NEAR(Length(o.body->Velocity()), 20.0f, 0.01f);
  EXPECT_NEAR(o.body->Velocity().x / o.body->Velocity().y, 0.75f, 1e-3f);
  EXPECT_LE(std::fabs(o.body->AngularVelocity()), 1000.0f);
  // Projectiles are left alone.
  SceneObject& bullet = Ball("Bullet", {6.0f, 0.0f}, 0.05f, 13, 0.1f);
  AddHealth(bullet);
  game.Step(1);
  bullet.body->SetVelocity({40.0f, 0.0f});
  game.RunFor(0.1f);
  EXPECT_NEAR(Length(bullet.body->Velocity()), 40.0f, 0.01f);
}

TEST_F(AdjustHealthTest, DebugKeyHurtsTheRocketAndItsShields) {
  player->SetLayer(14);
  // Target steps the game, which starts this Health as well, so the rocket is ready before the key
  // is pressed.
  Health& rocket = AddHealth(*player);
  Health& shield = Target(12);
  Health& other = Target(6);
  game.Press("K");
  game.Step(1);
  game.Release("K");
  game.Step(1);
  // A single hit of 10, below the rocket's limit of 15. A second hit on the step after the release
  // would leave 80.
  EXPECT_FLOAT_EQ(rocket.currentHealth, 90.0f);
  EXPECT_FLOAT_EQ(shield.currentHealth, 85.0f);  // -200, limited to 15
  EXPECT_FLOAT_EQ(other.currentHealth, 100.0f);
}

TEST_F(AdjustHealthTest, PercentageIsTheHealthFractionWhateverTheFillWidth) {
  // A fill authored twice as wide draws a wider bar but reports the true fraction.
  TemplateRef wide = Template("HealthBar");
  wide.get()->FindChild("HealthBarFill")->transform().SetLocalScale({2, 1, 1});
  SceneObject& o = Ball("Target", {3.0f, 0.0f}, 1.0f, 6);
  Health& h = AddHealth(o);
  h.healthbarPrefab = wide;
  game.Step(1);
  // Two calls of 25, since a single one of 50 would be limited to 30 and leave 70.
  h.AdjustHealth(-25.0f, nullptr, false);
  h.AdjustHealth(-25.0f, nullptr, false);
  EXPECT_NEAR(h.percentageHealth, 0.5f, 1e-6f);
  // Half health x authored width 2 x 0.15 x sqrt(100) = 1.5, while the fraction above stays 0.5.
  EXPECT_NEAR(h.fill.get()->transform().localScale().x, 0.5f * 2.0f * 1.5f, 1e-4f);
  EXPECT_NEAR(h.alpha, 1.0f, 1e-6f);
}

TEST_F(AdjustHealthTest, PooledProjectileRegeneratesOnceASecond) {
  // Its first enable comes before its start: only one regeneration chain may run.
  SceneObject& o = Ball("Pooled", {3.0f, 0.0f}, 1.0f, 20);
  Health& h = AddHealth(o);
  h.pooledBullet = true;
  h.regenerationRate = 1.0f;
  game.Step(1);
  h.AdjustHealth(-20.0f, nullptr, false);
  // Health starts at 80 and gains 1 at each of three ticks. A second chain would bring it to 86.
  // The extra 0.05 s keeps the last tick clear of the end of the run.
  game.RunFor(3.05f);
  EXPECT_NEAR(h.currentHealth, 83.0f, 1e-3f);
  // Re-enabled after a death: full again, and still one chain.
  h.AdjustHealth(-999.0f, nullptr, true);
  // A pooled projectile is deactivated by death, not destroyed, so o and h stay usable and
  // enabling it restores full health without a step.
  EXPECT_FALSE(o.ActiveSelf());
  o.SetActive(true);
  EXPECT_FLOAT_EQ(h.currentHealth, 100.0f);
  h.AdjustHealth(-20.0f, nullptr, false);
  game.RunFor(2.05f);
  EXPECT_NEAR(h.currentHealth, 82.0f, 1e-3f);
}

}  // namespace
}  // namespace rk::game::testing
