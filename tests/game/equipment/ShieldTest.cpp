// Shield rings: strength shown by colour and width, the flash on contact, hits absorbed for
// the rocket, the per-hit cap, the collision filter, and the end of the rings with the rocket.
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "game/equipment/EquipmentScene.h"
#include "game/equipment/ShieldBehaviour.h"

namespace rk::game::equipment {
namespace {

class ShieldTest : public EquipmentScene {
 protected:
  // The rocket with two rings.
  void TwoRings() {
    State(1, 3, 1);
    Rocket();
    game.Step(2);
    ASSERT_EQ(Rings().size(), 2u);
  }
  SceneObject& Inner() {
    for (SceneObject* r : Rings()) {
      if (r->transform().localScale().x < 1.3f) return *r;
    }
    return *Rings().front();
  }
};

TEST_F(ShieldTest, StrengthSetsColourAndWidth) {
  struct Case {
    float strength;
    Vec3 colour;
    float width;
  };
  for (const Case c : {Case{1.0f, {0, 0.8f, 0.6f}, 1.5f}, Case{0.7f, {1, 1, 0.3f}, 1.5f},
                       Case{0.5f, {1, 0.6f, 0}, 1.5f}, Case{0.3f, {1, 0.2f, 0}, 1.1f},
                       Case{0.1f, {0.8f, 0, 0.4f}, 0.5f}}) {
    SCOPED_TRACE(c.strength);
    Vec3 got = ShieldBehaviour::StrengthColour(c.strength);
    EXPECT_FLOAT_EQ(got.x, c.colour.x);
    EXPECT_FLOAT_EQ(got.y, c.colour.y);
    EXPECT_FLOAT_EQ(got.z, c.colour.z);
    EXPECT_NEAR(ShieldBehaviour::StrengthWidth(c.strength), c.width, 1e-5f);
  }
}

TEST_F(ShieldTest, DamagedRingTurnsOrangeThenPurpleAndThinner) {
  TwoRings();
  SceneObject& ring = Inner();
  Health& h = *Health::Of(ring);
  LineRenderer& line = *ring.Get<LineRenderer>();
  EXPECT_EQ(line.PositionCount(), 361);
  EXPECT_NEAR(line.startColor.a, 0.2f, 1e-5f);  // faint at full strength
  // Half strength: orange, full width.
  h.AdjustHealth(-15, nullptr, false);
  game.RunFor(0.1f);
  EXPECT_NEAR(h.percentageHealth, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(line.startColor.g, 0.6f);
  EXPECT_FLOAT_EQ(line.widthMultiplier, 1.5f);
  // A tenth: purple, width 0.5.
  h.AdjustHealth(-12, nullptr, false);
  game.RunFor(0.1f);
  EXPECT_NEAR(h.percentageHealth, 0.1f, 1e-3f);
  EXPECT_FLOAT_EQ(line.startColor.r, 0.8f);
  EXPECT_NEAR(line.widthMultiplier, 0.5f, 1e-3f);
}

TEST_F(ShieldTest, OneHitTakesAtMostFifteen) {
  TwoRings();
  Health& h = *Health::Of(Inner());
  h.AdjustHealth(-40, nullptr, false);
  EXPECT_FLOAT_EQ(h.currentHealth, h.maxHealth - 15);
}

TEST_F(ShieldTest, ContactFlashesAndFadesAfterTheLastHit) {
  TwoRings();
  ShieldBehaviour& s = *Inner().Get<ShieldBehaviour>();
  Contact contact{};
  for (int i = 0; i < 4; ++i) {
    s.OnContactBegin(contact);
    game.RunFor(0.3f);
    EXPECT_GT(s.alphaAmount, 0.8f);  // hits in a row keep it opaque
  }
  s.OnContactBegin(contact);
  game.RunFor(1.0f);
  EXPECT_GT(s.alphaAmount, 0.3f);
  // 27 fade steps of 0.05 s (each waits for the frame it falls due in).
  game.RunFor(0.8f);
  EXPECT_NEAR(s.alphaAmount, 0.2f, 0.03f);
}

TEST_F(ShieldTest, RingsIgnoreEachOtherTheRocketPlayerBulletsAndExhaust) {
  TwoRings();
  const LayerMatrix& layers = game.scene().physics()->Layers();
  for (int other : {12, 13, 14, 21}) EXPECT_FALSE(layers.Collide(12, other)) << other;
  EXPECT_TRUE(layers.Collide(12, 20));  // hostile projectiles do hit them
  // Welded on: the rings follow the rocket.
  rocket->Get<Body>()->SetVelocity({6, 0});
  game.RunFor(1.0f);
  for (SceneObject* r : Rings()) {
    EXPECT_NEAR(r->transform().position().x, rocket->transform().position().x, 0.1f);
  }
}

TEST_F(ShieldTest, HostileBulletIsStoppedByTheRingNotTheRocket) {
  TwoRings();
  Health& rocketHealth = *Health::Of(*rocket);
  SceneObject* outer = nullptr;
  for (SceneObject* r : Rings()) {
    if (r->transform().localScale().x > 1.3f) outer = r;
  }
  ASSERT_NE(outer, nullptr);
  Health& outerHealth = *Health::Of(*outer);
  SceneObject* bullet =
      game.scene().Instantiate(Template("CraftBulletSmall"), Vec3{6, 0, 0}, 90.0f);
  bullet->Get<Health>()->pooledBullet = false;
  game.Step(1);
  bullet->Get<Body>()->SetVelocity({-20, 0});
  Ref<SceneObject> shot = bullet->ref();
  game.RunFor(0.6f);
  EXPECT_FALSE(shot && shot->ActiveInHierarchy());
  EXPECT_LT(outerHealth.currentHealth, outerHealth.maxHealth);
  EXPECT_FLOAT_EQ(rocketHealth.currentHealth, rocketHealth.maxHealth);
}

TEST_F(ShieldTest, RingsDieWithTheRocketWhateverTheirStrength) {
  TwoRings();
  for (SceneObject* r : Rings()) Health::Of(*r)->maxHealth = Health::Of(*r)->currentHealth = 200;
  std::vector<Ref<SceneObject>> rings;
  for (SceneObject* r : Rings()) rings.push_back(r->ref());
  Health::Of(*rocket)->AdjustHealth(-999, nullptr, true);
  game.RunFor(0.3f);
  for (const auto& r : rings) EXPECT_FALSE(r);
}

}  // namespace
}  // namespace rk::game::equipment
