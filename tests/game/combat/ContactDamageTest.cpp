// Contact damage between two bodies: impact from the smaller mass and the relative speed,
// fixed health changes, per-call limits and the projectile rule, seen from both sides.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/ai/FlightPatterns.h"
#include "game/support/CombatScene.h"

namespace rk::game::testing {
namespace {

struct ContactCase {
  std::string name;
  // Side A moves at `speed` towards B, which rests 1.5 units to its right.
  float massA, massB;
  int layerA, layerB;
  std::string tagA, tagB;
  float fixedA, fixedB;  // fixedHealthChange of each side
  float speed;
  float expectedA, expectedB;  // health change of each side (NAN: killed)
  bool aIsPlayer = false;
};

float Impact(float m1, float m2, float v) {
  return std::max(-0.1f * std::min(m1, m2) * std::pow(std::min(v, 10.0f), 1.5f), -30.0f);
}

class ContactDamageTest : public CombatScene, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactDamageTest, EachSideTakesItsShare) {
  const ContactCase& c = GetParam();
  SceneObject* a;
  if (c.aIsPlayer) {
    a = player;
    a->SetLayer(c.layerA);
    a->transform().SetPosition({-1.5f, 0.0f, 0.0f});
    Body& b = a->AddComponent<Body>();
    b.useAutoMass = false;
    b.mass = c.massA;
    b.gravityScale = 0.0f;
    a->AddComponent<CircleCollider>().radius = 0.3f;
  } else {
    a = &Ball("A", {-1.5f, 0.0f}, c.massA, c.layerA);
  }
  SceneObject& b = Ball("B", {0.0f, 0.0f}, c.massB, c.layerB);
  a->SetTag(c.tagA.empty() && c.aIsPlayer ? "Player" : c.tagA);
  b.SetTag(c.tagB);
  Health& ha = AddHealth(*a);
  Health& hb = AddHealth(b);
  ha.fixedHealthChange = c.fixedA;
  hb.fixedHealthChange = c.fixedB;
  game.Step(1);
  a->body->SetVelocity({c.speed, 0.0f});
  Ref<SceneObject> aRef = a->ref(), bRef = b.ref();
  for (int i = 0;
       i < 200 && aRef && bRef && ha.currentHealth == 100.0f && hb.currentHealth == 100.0f; ++i) {
    game.Step(1);
  }
  if (std::isnan(c.expectedA)) {
    EXPECT_FALSE(aRef) << "A should have been destroyed";
  } else {
    EXPECT_NEAR(ha.currentHealth - 100.0f, c.expectedA, 0.05f);
  }
  if (std::isnan(c.expectedB)) {
    EXPECT_FALSE(bRef) << "B should have been destroyed";
  } else {
    EXPECT_NEAR(hb.currentHealth - 100.0f, c.expectedB, 0.05f);
  }
}

const float kKilled = NAN;

INSTANTIATE_TEST_SUITE_P(
    Cases, ContactDamageTest,
    ::testing::Values(
        // A player bullet hitting a craft: the bullet ends, the craft takes the impact plus
        // the bullet's fixed change.
        ContactCase{"BulletVsEnemy", 0.05f, 1.0f, 13, 6, "Bullet", "", -10.0f, 0.0f, 10.0f, kKilled,
                    Impact(0.05f, 1.0f, 10.0f) - 10.0f},
        // The rocket ramming a rock that carries a heavy fixed hit: capped at 15.
        ContactCase{"RocketVsRock", 1.0f, 5.0f, 14, 10, "", "", 0.0f, -100.0f, 20.0f, -15.0f,
                    Impact(1.0f, 5.0f, 20.0f), true},
        // Two heavy bodies: speeds above 10 count as 10 and one contact takes at most 30.
        ContactCase{"HeavyBodies", 50.0f, 80.0f, 10, 8, "", "", 0.0f, 0.0f, 15.0f, -30.0f, -30.0f},
        // An ordinary enemy hit by a fixed -100: limited to 30.
        ContactCase{"EnemyLimit", 1.0f, 1.0f, 6, 10, "", "", 0.0f, -100.0f, 2.0f,
                    Impact(1.0f, 1.0f, 2.0f) - 100.0f < -30.0f ? -30.0f : 0.0f,
                    Impact(1.0f, 1.0f, 2.0f)},
        // A hostile projectile hitting a shield: the projectile ends, the shield takes 15.
        ContactCase{"EnemyBulletVsShield", 0.1f, 2.0f, 20, 12, "", "", -40.0f, 0.0f, 8.0f, kKilled,
                    -15.0f},
        // A collectable touching the rocket: the rocket takes nothing, the pickup the impact.
        ContactCase{"RocketVsCollectable", 1.0f, 0.5f, 14, 24, "", "", 0.0f, 0.0f, 5.0f, 0.0f,
                    Impact(1.0f, 0.5f, 5.0f), true},
        // A slow touch does little: v = 1, masses 1 and 5.
        ContactCase{"SlowContact", 1.0f, 5.0f, 10, 10, "", "", 0.0f, 0.0f, 1.0f, -0.1f, -0.1f},
        // A player bullet on a light body (0.2 or less, not a shield, not a bullet)
        // survives: only the impact applies.
        ContactCase{"BulletVsLightBody", 0.05f, 0.15f, 13, 10, "Bullet", "", -5.0f, 0.0f, 10.0f,
                    Impact(0.05f, 0.15f, 10.0f), Impact(0.05f, 0.15f, 10.0f) - 5.0f}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return info.param.name; });

// A suicide craft dies ramming the rocket, an ally or a shield, and its hit on them is not
// capped; an ordinary craft's hit is capped (15 on the rocket and shields, 30 elsewhere) and
// it lives on; a suicide flag without the craft's brain only lifts the cap.
TEST_F(ContactDamageTest, SuicideCraftDieRammingAndHitUncapped) {
  struct Case {
    const char* name;
    bool suicide, craft;  // the rammer's flag, and whether it flies by FlightPatterns
    int victimLayer;      // 14: the rocket
    bool rammerDies;
    float cap;  // the largest loss of the victim; 0: none
  };
  const std::vector<Case> cases = {
      {"SuicideOnRocket", true, true, 14, true, 0.0f},
      {"OrdinaryOnRocket", false, true, 14, false, 15.0f},
      {"SuicideOnShield", true, true, 12, true, 0.0f},
      {"SuicideOnAlly", true, true, 15, true, 0.0f},
      {"SuicideOnRock", true, true, 10, false, 30.0f},
      {"SuicideRockOnRocket", true, false, 14, false, 0.0f},
  };
  constexpr float kRam = 50.0f;  // the rammer's fixed hit
  constexpr float kSpeed = 5.0f;
  // The rocket waits out of the way while others are rammed.
  const Vec2 aside{0.0f, 10.0f}, struck{-1.5f, 0.0f};
  player->SetLayer(14);
  player->transform().SetPosition({aside.x, aside.y, 0.0f});
  Body& rocketBody = player->AddComponent<Body>();
  rocketBody.useAutoMass = false;
  rocketBody.mass = 1.0f;
  rocketBody.gravityScale = 0.0f;
  player->AddComponent<CircleCollider>().radius = 0.3f;
  Health& rocketHealth = AddHealth(*player);
  for (const Case& c : cases) {
    SceneObject* victim = player;
    if (c.victimLayer == 14) {
      player->transform().SetPosition({struck.x, struck.y, 0.0f});
      rocketHealth.currentHealth = 100.0f;
    } else {
      victim = &Ball("Victim", struck, 1.0f, c.victimLayer);
      AddHealth(*victim);
    }
    Health& hv = *victim->Get<Health>();
    SceneObject& rammer = Ball("Rammer", {0.0f, 0.0f}, 1.0f, 6);
    Health& hr = AddHealth(rammer);
    hr.suicideUnit = c.suicide;
    hr.fixedHealthChange = -kRam;
    if (c.craft) rammer.AddComponent<FlightPatterns>();
    game.Step(1);
    rammer.body->SetVelocity({-kSpeed, 0.0f});
    const Ref<SceneObject> rammerRef = rammer.ref();
    for (int i = 0; i < 100 && hv.currentHealth == 100.0f; ++i) game.Step(1);
    const float hit = Impact(1.0f, 1.0f, kSpeed) - kRam;
    EXPECT_NEAR(hv.currentHealth - 100.0f, c.cap > 0.0f ? std::max(hit, -c.cap) : hit, 0.3f)
        << c.name;
    EXPECT_EQ(!rammerRef, c.rammerDies) << c.name;
    if (victim != player) game.scene().Destroy(*victim);
    if (rammerRef) game.scene().Destroy(rammer);
    player->transform().SetPosition({aside.x, aside.y, 0.0f});
    rocketBody.SetVelocity({0.0f, 0.0f});
    game.Step(1);
  }
}

TEST_F(ContactDamageTest, FarFromTheRocketContactsDoNothing) {
  SceneObject& a = Ball("A", {58.5f, 0.0f}, 1.0f, 10);
  SceneObject& b = Ball("B", {60.0f, 0.0f}, 1.0f, 10);
  Health& ha = AddHealth(a);
  Health& hb = AddHealth(b);
  game.Step(1);
  a.body->SetVelocity({10.0f, 0.0f});
  game.Step(30);
  EXPECT_FLOAT_EQ(ha.currentHealth, 100.0f);
  EXPECT_FLOAT_EQ(hb.currentHealth, 100.0f);
}

TEST_F(ContactDamageTest, WithoutTheRocketContactsDoNothing) {
  SceneObject& a = Ball("A", {-1.5f, 0.0f}, 1.0f, 10);
  SceneObject& b = Ball("B", {0.0f, 0.0f}, 1.0f, 10);
  Health& ha = AddHealth(a);
  AddHealth(b).fixedHealthChange = -20.0f;
  game.Step(1);
  game.scene().Destroy(*player);
  a.body->SetVelocity({10.0f, 0.0f});
  game.Step(30);
  EXPECT_FLOAT_EQ(ha.currentHealth, 100.0f);
}

TEST_F(ContactDamageTest, OptionalLayerIgnoresTheFixedChange) {
  SceneObject& a = Ball("A", {-1.5f, 0.0f}, 1.0f, 10);
  SceneObject& b = Ball("B", {0.0f, 0.0f}, 1.0f, 8);
  Health& ha = AddHealth(a);
  Health& hb = AddHealth(b);
  hb.fixedHealthChange = -20.0f;
  hb.optionalLayerIgnoreFHC = 10;
  game.Step(1);
  a.body->SetVelocity({1.0f, 0.0f});
  game.Step(100);
  EXPECT_NEAR(ha.currentHealth, 100.0f + Impact(1.0f, 1.0f, 1.0f), 0.02f);
}

}  // namespace
}  // namespace rk::game::testing
