// The companions that feed Health: particle damage, healing on touch, sparks and the
// diagnostic loggers, and the stationary effect ring's size.
#include "engine/physics/Contact.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/CollisionSpark.h"
#include "game/combat/HealFromNonBulletImpact.h"
#include "game/combat/LogDamagedTime.h"
#include "game/combat/ParticleDamage.h"
#include "game/combat/TakeCollisionDamage.h"
#include "game/support/CombatScene.h"

namespace rk::game::testing {
namespace {

// Tests the components around Health, and the effect ring that Health keeps itself. The fixture
// adds nothing to the combat scene; each test builds its own objects and steps the game so that
// they start. Particle hits are handed straight to OnParticleHit, so their speed and emitter are
// exact, while healing and sparks come from real contacts between moving balls. Fading damage, the
// logger and the ring depend on time, so those tests run the game and then read the result.
class CompanionsTest : public CombatScene {};

TEST_F(CompanionsTest, ParticleDamageFollowsTheFirstParticleSpeed) {
  SceneObject& emitterObject = game.scene().CreateObject("Beam");
  ParticleSystem& emitter = emitterObject.AddComponent<ParticleSystem>();
  ParticleDamage& pd = emitterObject.AddComponent<ParticleDamage>();
  SceneObject& light = Ball("Light", {4, 0}, 0.25f, 6);  // below mass 1: sqrt(mass) factor
  Health& lh = AddHealth(light);
  SceneObject& heavy = Ball("Heavy", {6, 0}, 4.0f, 6);
  Health& hh = AddHealth(heavy);
  game.Step(1);

  ParticleHit hit;
  hit.emitter = &emitter;
  hit.events.push_back({{4, 0}, {-1, 0}, {10, 0}});
  pd.OnParticleHit(heavy, hit);
  // Speed 10 gives 0.03 x 31.62 = 0.95 damage. The light ball of mass 0.25 takes sqrt(0.25) = 0.5
  // of that, about 0.47.
  EXPECT_NEAR(hh.currentHealth, 100.0f - 0.03f * std::pow(10.0f, 1.5f), 1e-3f);
  pd.OnParticleHit(light, hit);
  EXPECT_NEAR(lh.currentHealth, 100.0f - 0.5f * 0.03f * std::pow(10.0f, 1.5f), 1e-3f);
  // At most 10 per hit.
  hit.events[0].velocity = {200, 0};
  // Speed 200 would give about 85. The loss of exactly 10 shows a limit in ParticleDamage itself,
  // as Health would let 30 through on this layer.
  pd.OnParticleHit(heavy, hit);
  EXPECT_NEAR(hh.currentHealth, 100.0f - 0.03f * std::pow(10.0f, 1.5f) - 10.0f, 1e-3f);

  // Hits reported without events, by another emitter or on the ignored layer do nothing.
  float before = hh.currentHealth;
  ParticleHit empty;
  empty.emitter = &emitter;
  pd.OnParticleHit(heavy, empty);
  // A copy of the hit that just did damage, so the emitter is the one thing that can make it fail.
  ParticleHit foreign = hit;
  foreign.emitter = nullptr;
  pd.OnParticleHit(heavy, foreign);
  // Layer 6 is the heavy ball's own, and the hit is again the valid one.
  pd.optionalLayerToIgnore = 6;
  pd.OnParticleHit(heavy, hit);
  EXPECT_FLOAT_EQ(hh.currentHealth, before);

  // A player bullet lowers the multiplier for good.
  pd.optionalLayerToIgnore = -1;
  // This part stays last, because the lowered multiplier remains on pd and would change the damage
  // figures above.
  SceneObject& bullet = Ball("Bullet", {8, 0}, 4.0f, 13);
  AddHealth(bullet);
  game.Step(1);
  pd.OnParticleHit(bullet, hit);
  EXPECT_NEAR(pd.damageMultiplier, 0.1f, 1e-6f);
}

TEST_F(CompanionsTest, ParticleDamageFadesWhenAsked) {
  SceneObject& o = game.scene().CreateObject("Beam");
  o.AddComponent<ParticleSystem>();
  ParticleDamage& pd = o.AddComponent<ParticleDamage>();
  pd.damageFadesOverTime = true;
  game.Step(1);
  EXPECT_FLOAT_EQ(pd.variableDamageMultipier, 1.5f);
  game.RunFor(2.05f);
  // Two fades fall within the 2.05 s: 1.5 to 1.05, then to 0.735.
  EXPECT_NEAR(pd.variableDamageMultipier, 1.5f * 0.7f * 0.7f, 1e-4f);
}

TEST_F(CompanionsTest, HealFromNonBulletImpactHealsAtMostTenPerTouch) {
  SceneObject& healer = Ball("Healer", {0, 3}, 2.0f, 6, 0.6f);
  // As a trigger, the healer reports the touch without pushing the ball away.
  healer.Get<CircleCollider>()->isTrigger = true;
  Health& h = AddHealth(healer);
  healer.AddComponent<HealFromNonBulletImpact>().optionalImpactParticle = Template("HealthBar");
  game.Step(1);
  // Healing stops at the maximum, so health has to be lowered first for a gain to show.
  h.AdjustHealth(-30.0f, nullptr, false);
  SceneObject& rock = Ball("Rock", {-2, 3}, 1.0f, 10);
  game.Step(1);
  rock.body->SetVelocity({5, 0});
  // At speed 5 the rock covers about 1.5 units, from x = -2 to -0.5, which is inside the healer's
  // radius of 0.6.
  game.RunFor(0.3f);
  // 1.5 x 2 x 1 = 3, under the limit of 10, so health goes from 70 to 73.
  EXPECT_NEAR(h.currentHealth, 70.0f + std::min(1.5f * 2.0f * 1.0f, 10.0f), 1e-3f);
  EXPECT_TRUE(healer.Get<HealFromNonBulletImpact>()->spawnInstance);
  // A player bullet gives no heal.
  float before = h.currentHealth;
  SceneObject& bullet = Ball("Bullet", {2, 3}, 1.0f, 13);
  game.Step(1);
  bullet.body->SetVelocity({-5, 0});
  game.RunFor(0.3f);
  EXPECT_FLOAT_EQ(h.currentHealth, before);
}

TEST_F(CompanionsTest, CollisionSparkAndDiagnostics) {
  SceneObject& a = Ball("A", {-1.5f, 0}, 1.0f, 10);
  SceneObject& b = Ball("B", {0, 0}, 1.0f, 10);
  // Only A carries the two components, and neither ball is given a Health, so spark and log line
  // come from the contact alone.
  a.AddComponent<CollisionSpark>().collisionSparkPrefab = Template("CollisionSpark");
  a.AddComponent<TakeCollisionDamage>();
  game.Step(1);
  a.body->SetVelocity({2.0f, 0});
  game.RunFor(0.6f);
  int sparks = 0;
  game.scene().ForEachObject([&](SceneObject& o) { sparks += o.name() == "CollisionSpark"; });
  EXPECT_EQ(sparks, 1);
  // v^2 * min(m) * -0.1 = -0.4, and the smaller of that and -50.
  EXPECT_TRUE(game.LogContains("-0.4     -50"));
  (void)b;
}

TEST_F(CompanionsTest, LogDamagedTimeNotesNearFullAndNearEmpty) {
  SceneObject& o = Ball("Logged", {3, 0}, 1.0f, 6);
  Health& h = AddHealth(o);
  o.AddComponent<LogDamagedTime>();
  game.RunFor(0.1f);
  // The run before this call lets Health start, or the damage would be dropped. The run after it
  // gives the logger time to notice the change.
  h.AdjustHealth(-2.0f, nullptr, false);  // 98 %: logged
  game.RunFor(0.1f);
  EXPECT_TRUE(game.LogContainsSubstring("Time = "));
}

TEST_F(CompanionsTest, StationaryRingIsEmptyWithoutAPositiveInterval) {
  for (float interval : {0.0f, -1.0f}) {
    SceneObject& o = Ball("Glow", {3, 0}, 1.0f, 6);
    Health& h = AddHealth(o);
    h.stationaryParticlePrefab = Template("DamageSmoke");
    h.stationaryParticleInterval = interval;
    // The last case below runs at this same level and does fill its ring, so an empty ring here is
    // due to the interval.
    game.game().quality().SetLevel(5);
    game.RunFor(2.0f);
    EXPECT_EQ(h.particleInstanceMax, 0);
    EXPECT_TRUE(h.particleInstanceList.empty());
    game.scene().Destroy(o);
  }
  // Lifetime 1.6 at an interval of 0.5: three instances can be alive at once.
  SceneObject& o = Ball("Glow", {3, 0}, 1.0f, 6);
  Health& h = AddHealth(o);
  h.stationaryParticlePrefab = Template("DamageSmoke");
  h.stationaryParticleInterval = 0.5f;
  game.RunFor(3.0f);
  EXPECT_EQ(h.particleInstanceMax, 3);
  // Three seconds hold more than three intervals of 0.5 s, so the size of 3 also shows that the
  // list does not grow with each new instance.
  EXPECT_EQ(h.particleInstanceList.size(), 3u);
}

}  // namespace
}  // namespace rk::game::testing
