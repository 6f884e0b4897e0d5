// The ice beam and ice lumps, and the ammonite's beam.
#include <gtest/gtest.h>

#include "engine/physics/FixedJoint.h"
#include "game/ai/CraftFixture.h"
#include "game/creatures/Ammonite.h"
#include "game/creatures/IceBeam.h"
#include "game/creatures/iceRegister.h"

namespace rk::game::testing {
namespace {

// Beams are mostly fired by hand: UpdateVectors first, to take in the current positions, then
// ShootParticleBeam. Their effects are read from the iceRegister and the Health of whatever was
// hit. Lumps are objects of their own, held to the target by a FixedJoint and counted in the
// target's register, so the count has to follow them through thawing, a lost joint and
// destruction.
class IceBeamTest : public CraftArena {
 protected:
  IceBeam& Beamer(Vec2 at) {
    FlightPatterns& fp = Craft("CraftIceBeamer", at);
    NoPatterns(fp);
    fp.power = 0.0f;
    IceBeam* beam = fp.object().Get<IceBeam>();
    // No preload, so a beam is ready at once; the preload test sets its own value afterwards.
    beam->beamPreLoadDuration = 0;
    return *beam;
  }
  // Called by the tests that measure damage. The round maximum is the baseline they compare
  // against.
  void GiveRocketHealth() {
    auto& h = player->AddComponent<Health>();
    h.maxHealth = 1000.0f;
  }
};

TEST_F(IceBeamTest, LumpsFreezeOntoTheTargetUpToTheQualityCapAndThaw) {
  struct Case {
    int quality;
    int cap;
  };
  // Five shots are fired in each case, more than the highest cap of 3, so it is the cap that stops
  // the count.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{5, 3}}) {
    game.game().quality().SetLevel(c.quality);
    IceBeam& beam = Beamer({8.0f, 0.0f});
    // With no wait between lumps, the interval cannot hold the count below the cap.
    beam.iceSpawnInterval = 0.0f;
    game.Step();
    for (int shot = 0; shot < 5; ++shot) {
      beam.UpdateVectors();
      beam.ShootParticleBeam();
      game.Step();
    }
    const iceRegister* reg = player->Get<iceRegister>();
    // The register has to exist even at quality 0, where no lump is attached.
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->attachedIce, c.cap) << "quality " << c.quality;
    if (c.cap > 0) {
      SceneObject* lump = beam.iceInstance.get();
      ASSERT_NE(lump, nullptr);
      EXPECT_EQ(lump->layer(), 21);
      EXPECT_EQ(lump->Get<FixedJoint>()->ConnectedBody(), player->Get<Body>());
    }
    // The beamer goes first, so that no new lumps arrive while the old ones thaw. The register
    // stays on the rocket and must be back at 0 before the next case counts from it.
    game.scene().Destroy(beam.object());
    game.RunFor(6.0f);  // the lumps shrink away and give their places back
    EXPECT_EQ(reg->attachedIce, 0);
  }
}

TEST_F(IceBeamTest, ALumpWhoseJointBrokeStillGivesItsPlaceBack) {
  IceBeam& beam = Beamer({8.0f, 0.0f});
  game.Step();
  beam.UpdateVectors();
  beam.ShootParticleBeam();
  SceneObject* lump = beam.iceInstance.get();
  ASSERT_NE(lump, nullptr);
  // Stands in for a joint broken by force: the lump lives on with nothing linking it to the
  // rocket, yet destroying it must still lower the count.
  lump->RemoveComponent(*lump->Get<FixedJoint>());
  game.Step();
  game.scene().Destroy(*lump);
  game.Step();
  EXPECT_EQ(player->Get<iceRegister>()->attachedIce, 0);
}

TEST_F(IceBeamTest, LumpsWeighTheTargetDown) {
  // Pushes the same ball with the same force, with or without lumps, and returns its speed. The
  // ball is destroyed before the return, so the second run starts in an empty place.
  auto speedAfterPush = [&](bool iced) {
    SceneObject& target = Ball("Target", {0.0f, 10.0f}, 1.0f, 0, 0.4f);
    game.Step();
    if (iced) {
      iceRegister& reg = target.AddComponent<iceRegister>();
      for (int i = 0; i < 3; ++i) {
        SceneObject* lump =
            game.scene().Instantiate(Template("IceLump"), {0.0f, 10.3f, 0.0f}, 0.0f);
        lump->Get<FixedJoint>()->SetConnectedBody(target.Get<Body>());
        // Counted by hand because no beam made these lumps.
        ++reg.attachedIce;
      }
    }
    game.Step();
    for (int i = 0; i < 25; ++i) {
      // A force acts for one physics step only, so it is added again in each frame.
      target.Get<Body>()->AddForce({5.0f, 0.0f});
      game.Step();
    }
    const float v = Length(target.Get<Body>()->Velocity());
    game.scene().Destroy(target);
    return v;
  };
  const float free = speedAfterPush(false);
  const float iced = speedAfterPush(true);
  EXPECT_LT(iced, free * 0.6f);
}

TEST_F(IceBeamTest, BeamSkipsItsFirstPointsAndOnlyHurtsItsTarget) {
  GiveRocketHealth();
  IceBeam& beam = Beamer({10.0f, 0.0f});
  beam.particleSpacing = 1.0f;
  beam.firstParticlesToIgnore = 2;
  // A probability of 1 takes chance out of the particle count.
  beam.spawnProbabilityPerParticle = 1.0f;
  beam.icePrefab = TemplateRef();
  SceneObject& bystander =
      Ball("Bystander", {5.0f, 1.0f}, 1.0f, game.game().LayerByName("HostileLife"), 0.4f);
  Health& bystanderHealth = bystander.AddComponent<Health>();
  game.Step();
  beam.UpdateVectors();
  // The index may already have moved during the frame above, so only the difference counts. It is
  // also limited by the room left up to particleInstanceMax.
  const int before = beam.particleInstanceI;
  beam.ShootParticleBeam();
  // Ten points (0..9) along ten units; points 0, 1 and 2 stay empty.
  EXPECT_EQ(beam.particleInstanceI - before, std::min(7, beam.particleInstanceMax - before));
  EXPECT_LT(Health::Of(*player)->currentHealth, 1000.0f);
  EXPECT_EQ(bystanderHealth.currentHealth, bystanderHealth.maxHealth);
}

TEST_F(IceBeamTest, LeavingTheRangeRestartsThePreload) {
  IceBeam& beam = Beamer({8.0f, 0.0f});
  beam.beamPreLoadDuration = 2;
  game.RunFor(1.5f);
  EXPECT_EQ(beam.beamsFired, 0);
  player->transform().SetPosition({40.0f, 0.0f, 0.0f});
  game.RunFor(2.5f);
  player->transform().SetPosition({0.0f, 0.0f, 0.0f});
  // The two stays in range add up to 3 s, more than the preload of 2 s. Still no beam means that
  // the first 1.5 s were not carried over.
  game.RunFor(1.5f);
  EXPECT_EQ(beam.beamsFired, 0);
  game.RunFor(4.0f);
  EXPECT_GT(beam.beamsFired, 0);
}

TEST_F(IceBeamTest, AmmoniteBeamReachesTheRocketAndHitsItsShieldFirst) {
  GiveRocketHealth();
  // The shield sits 5 units below the rocket, off the straight line from the ammonite, and must
  // still take the hit in the rocket's place.
  SceneObject& shield =
      Ball("Shield", {0.0f, -5.0f}, 0.1f, game.game().LayerByName("Shields"), 0.2f);
  shield.SetTag("Shield");
  Health& shieldHealth = shield.AddComponent<Health>();
  SceneObject* o = game.scene().Instantiate(Template("Ammonite"), {10.0f, 0.0f, 0.0f}, 0.0f);
  Ammonite& a = *o->Get<Ammonite>();
  a.spacing = 2.0f;
  game.Step();
  a.ShootParticleBeam();
  EXPECT_EQ(a.lastBeamParticles, 20);
  EXPECT_LT(shieldHealth.currentHealth, shieldHealth.maxHealth);
  EXPECT_EQ(Health::Of(*player)->currentHealth, 1000.0f);
  game.scene().Destroy(shield);
  // Lets the destruction take effect, so that the second shot no longer finds a shield.
  game.Step();
  a.ShootParticleBeam();
  EXPECT_LT(Health::Of(*player)->currentHealth, 1000.0f);
}

}  // namespace
}  // namespace rk::game::testing
