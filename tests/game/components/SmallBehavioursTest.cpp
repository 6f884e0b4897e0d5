// The small behaviours: a layer change after a delay, layer pairs that stop colliding,
// emissions only near the rocket, colour variation with its floor, a sound on re-activation
// but not on the first one, a companion held below its owner, picking up and dropping, and
// breaking free above a height.
#include "engine/audio/SoundSource.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/Presentation.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/ChangeLayer.h"
#include "game/components/IgnoreLayerCollisions.h"
#include "game/components/ParticleEmissions.h"
#include "game/components/PlaySoundOnEnable.h"
#include "game/components/RandomiseColour.h"
#include "game/support/CombatScene.h"
#include "game/world/AttachGameObject.h"
#include "game/world/BreakFree.h"
#include "game/world/PickUpAndHold.h"

namespace rk::game::testing {
namespace {

// Each test builds its own objects in the combat scene, sets the component's fields, then advances
// frames so that the component can start and act. Delays and polls are checked by running to a
// time short of the limit and then past it. Where a result is expected inside a call, such as
// SetActive or PickUp, the check follows with no frame in between.
class SmallBehavioursTest : public CombatScene {
 protected:
  // Walks the scene's objects and compares whole names, so 0 means that no object of that name is
  // left.
  int Count(const std::string& name) {
    int n = 0;
    game.scene().ForEachObject([&](SceneObject& o) { n += o.name() == name ? 1 : 0; });
    return n;
  }
};

TEST_F(SmallBehavioursTest, ChangeLayerWaitsItsDelayAndIgnoreLayersSkipsMinusOne) {
  SceneObject& o = game.scene().CreateObject("Debris");
  o.SetLayer(17);
  auto& change = o.AddComponent<ChangeLayer>();
  change.forceThisLayer = 19;
  change.delay = 0.5f;
  // 0.4 s is short of the 0.5 s delay; the next 0.2 s carries the total past it.
  game.RunFor(0.4f);
  EXPECT_EQ(o.layer(), 17);
  game.RunFor(0.2f);
  EXPECT_EQ(o.layer(), 19);

  const LayerMatrix* world = game.game().Service<LayerMatrix>();
  ASSERT_NE(world, nullptr);
  // Read first because the test does not assume how this pair is set; it only requires that a
  // component with no layers filled in leaves it as it was.
  const bool before = world->Collide(10, 8);
  SceneObject& quiet = game.scene().CreateObject("Quiet");
  quiet.SetLayer(10);
  quiet.AddComponent<IgnoreLayerCollisions>();  // every layer left at -1: nothing changes
  SceneObject& shy = game.scene().CreateObject("Shy");
  shy.SetLayer(10);
  // Only the third slot is filled, so the slots still at -1 must be skipped without ending the
  // work early.
  shy.AddComponent<IgnoreLayerCollisions>().otherLayer3 = 13;
  game.Step(1);
  EXPECT_EQ(world->Collide(10, 8), before);
  EXPECT_FALSE(world->Collide(10, 13));
}

TEST_F(SmallBehavioursTest, EmissionsOnlyNearTheRocketAndColoursKeepTheirFloor) {
  SceneObject& vent = game.scene().CreateObject("Vent");
  auto& emit = vent.AddComponent<ParticleEmissions>();
  emit.emissionParticlePrefab = Template("CollisionSpark");
  emit.emissionInterval = 0.5f;
  player->transform().SetPosition({30.0f, 0.0f, 0.0f});  // beyond 25: polls about every 2 s
  game.RunFor(3.0f);
  EXPECT_FALSE(static_cast<bool>(emit.emittedParticle));
  player->transform().SetPosition({3.0f, 0.0f, 0.0f});
  // Longer than the poll of about 2 s, so the vent notices the rocket wherever in its wait it was
  // when the rocket came near.
  game.RunFor(2.5f);
  EXPECT_TRUE(static_cast<bool>(emit.emittedParticle));

  // low and high bound each colour channel after the random change. Around 0.5 the plain variation
  // allows 0.1 either way, while the extra one allows 0.25 to 0.65. Equal bounds, as in the black
  // case, pin the channel to one value.
  struct Case {
    bool extra;
    Color start;
    float low, high;
  } cases[] = {{false, {0.5f, 0.5f, 0.5f, 0.7f}, 0.4f, 0.6f},
               {true, {0.5f, 0.5f, 0.5f, 0.7f}, 0.25f, 0.65f},
               {true, {0, 0, 0, 0.7f}, 0.2f, 0.2f}};  // black: every channel raised to 0.2
  for (const Case& k : cases) {
    SceneObject& part = game.scene().CreateObject("Part");
    SceneObject& twin = game.scene().CreateObject("Twin");
    part.AddComponent<SpriteRenderer>().color = k.start;
    twin.AddComponent<SpriteRenderer>();
    auto& tint = part.AddComponent<RandomiseColour>();
    tint.extraRandom = k.extra;
    tint.connectedPart1 = twin.ref();
    game.Step(1);
    const Color c = part.Get<SpriteRenderer>()->color;
    for (float channel : {c.r, c.g, c.b}) {
      EXPECT_GE(channel, k.low - 1e-5f);
      EXPECT_LE(channel, k.high + 1e-5f);
    }
    // Opacity must survive the colour change.
    EXPECT_FLOAT_EQ(c.a, 0.7f);
    // The twin started with its own default colour, so an equal channel shows that it was given
    // the drawn colour and did not draw another.
    EXPECT_FLOAT_EQ(twin.Get<SpriteRenderer>()->color.b, c.b);
  }
}

TEST_F(SmallBehavioursTest, SoundPlaysOnReactivationNearTheRocketOnly) {
  Presentation::Install(game.game());  // a mixer (on the null device) that plays voices
  SceneObject& effect = game.scene().CreateObject("Effect");
  auto& sound = effect.AddComponent<SoundSource>();
  sound.clip = ClipName{"click"};
  effect.AddComponent<PlaySoundOnEnable>();
  game.Step(1);
  EXPECT_FALSE(sound.IsPlaying());  // the first activation came before the start
  // Both calls happen within one frame, so the sound has to start during the activation itself and
  // not on a later update.
  effect.SetActive(false);
  effect.SetActive(true);
  EXPECT_TRUE(sound.IsPlaying());
  // Stopped first, so that a sound heard later could only come from the next activation. The move
  // to 45 units is made while inactive, so the new distance already holds when the object is
  // switched on.
  sound.Stop();
  effect.SetActive(false);
  effect.transform().SetPosition({45.0f, 0.0f, 0.0f});
  effect.SetActive(true);
  EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SmallBehavioursTest, CompanionHangsOneUnitBelowAndGoesWithItsOwner) {
  SceneObject& owner = game.scene().CreateObject("Owner");
  owner.transform().SetPosition({2.0f, 3.0f, 0.0f});
  owner.transform().SetRotation(90.0f);  // nose to the left: "below" is +x
  owner.AddComponent<AttachGameObject>().prefabToAttach = Template("CloneLamp");
  game.Step(2);
  SceneObject* lamp = owner.Get<AttachGameObject>()->spawnInstance.get();
  ASSERT_NE(lamp, nullptr);
  // Turned by 90 degrees, the owner's up is -x and its below +x: from (2, 3) one unit below is (3,
  // 3).
  EXPECT_NEAR(lamp->transform().position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(lamp->transform().position().y, 3.0f, 1e-4f);
  owner.transform().SetPosition({-5.0f, 0.0f, 0.0f});
  game.Step(1);
  EXPECT_NEAR(lamp->transform().position().x, -4.0f, 1e-4f);
  game.scene().Destroy(owner);
  game.Step(2);
  EXPECT_EQ(Count("CloneLamp"), 0);
}

TEST_F(SmallBehavioursTest, PickUpInSquaredReachTakeFromAnotherHolderAndDrop) {
  SceneObject& crate = Ball("Crate", {1.3f, 0.0f}, 1.0f, 10);
  crate.SetTag("Pickup");
  SceneObject& far = Ball("FarCrate", {1.5f, 0.0f}, 1.0f, 10);  // 2.25 > 2: out of reach
  far.SetTag("Pickup");
  auto& hands = player->AddComponent<PickUpAndHold>();
  game.Step(1);
  // The key is down for one frame only; the frame after its release would show an unwanted second
  // toggle.
  game.Press("B");
  game.Step(1);
  game.Release("B");
  game.Step(1);
  ASSERT_EQ(hands.carriedObject.get(), &crate);  // the same key did not drop it again
  EXPECT_EQ(crate.Parent(), player);
  // A kinematic body ignores forces, so physics does not pull the crate away from its holder.
  EXPECT_EQ(crate.body->bodyType, BodyType::Kinematic);
  // A second holder nearby takes it: the first one lets go.
  SceneObject& other = game.scene().CreateObject("Other");
  other.transform().SetPosition({1.0f, 0.5f, 0.0f});
  auto& thief = other.AddComponent<PickUpAndHold>();
  game.Step(1);
  ASSERT_TRUE(thief.PickUp());
  // Checked with no frame in between: the first holder must let go during the other's PickUp.
  EXPECT_FALSE(static_cast<bool>(hands.carriedObject));
  EXPECT_EQ(crate.Parent(), &other);
  thief.Drop();
  EXPECT_EQ(crate.Parent(), nullptr);
  EXPECT_EQ(crate.body->bodyType, BodyType::Dynamic);
  // Still in the frame of the drop, before physics can act, so exactly zero is expected: the crate
  // is let go at rest.
  EXPECT_EQ(Length(crate.body->Velocity()), 0.0f);
}

TEST_F(SmallBehavioursTest, BreaksFreeAboveItsRandomisedHeight) {
  SceneObject& o = game.scene().CreateObject("Stuck");
  auto& free = o.AddComponent<BreakFree>();
  free.dropY = 100.0f;
  game.Step(1);
  EXPECT_GE(free.randomY, -20.0f);
  EXPECT_LE(free.randomY, 19.0f);
  // Exactly at the limit, dropY plus randomY, it must still be stuck. With randomY 5, for example,
  // 105 holds and 105.5 breaks free.
  o.transform().SetPosition({0.0f, 100.0f + free.randomY, 0.0f});
  game.Step(1);
  EXPECT_TRUE(free.stuckToObject);  // not above yet
  o.transform().SetPosition({0.0f, 100.5f + free.randomY, 0.0f});
  game.Step(1);
  EXPECT_FALSE(free.stuckToObject);
}

}  // namespace
}  // namespace rk::game::testing
