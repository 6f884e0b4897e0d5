/*
 * Drives ParticleSystem components through simulated time and compares particle counts, positions,
 * stop states and collision reports with values worked out by hand. The fixture installs the
 * presentation layer, loads an empty scene and hands out emitters with a fixed one-second
 * lifetime, no speed and no emission rate, so a test sees just the particles it asks for. Tests
 * configure an emitter first, then emit or play, then advance the game, because the expected
 * numbers depend on how much time has run. Collision tests also attach a probe component that
 * records what both the emitter and the object it strikes are told.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Presentation.h"
#include "engine/testing/TestGame.h"

namespace rk {
namespace {

// Collects the particle hits an object hears of.
class HitProbe : public Component {
 public:
  std::vector<std::string> from;
  // Runs parallel to `from`: hits[i] was reported together with the object named from[i].
  std::vector<ParticleHit> hits;
  void OnParticleHit(SceneObject& other, const ParticleHit& hit) override {
    from.push_back(other.name());
    hits.push_back(hit);
  }
};

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() {
    Presentation::Install(g.game());
    g.LoadEmptyScene();
  }
  // Both ends of the lifetime and speed ranges are equal, which takes randomness out of the
  // expected values. The scene owns the object, so the returned reference is valid only until that
  // object is destroyed.
  ParticleSystem& Emitter(const std::string& name = "Emitter") {
    SceneObject& o = g.scene().CreateObject(name);
    auto& p = o.AddComponent<ParticleSystem>();
    p.startLifetime = {1, 1};
    p.startSpeed = {0, 0};
    p.emissionRate = 0;
    return p;
  }
  TestGame g;
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitTheRightCounts) {
  ParticleSystem& p = Emitter();
  p.emissionRate = 30;
  p.bursts = {{0.0f, 5.0f}, {0.5f, 10.0f}};
  // Ten seconds outlasts the 1.75 s of the test, so no particle dies and the live count equals the
  // total emitted.
  p.startLifetime = {10, 10};
  p.looping = false;
  p.duration = 1.0f;
  g.RunFor(0.25f);
  // The rate alone gives 30 * 0.25 = 7.5 particles, which cannot be a whole count; the tolerance
  // of one absorbs the rounding.
  EXPECT_NEAR(p.ParticleCount(), 5 + 30 * 0.25f, 1.0f);
  g.RunFor(0.5f);  // past the second burst
  EXPECT_NEAR(p.ParticleCount(), 15 + 30 * 0.75f, 1.0f);
  g.RunFor(1.0f);  // the cycle ended: no more emission, particles still alive
  EXPECT_FALSE(p.IsEmitting());
  EXPECT_NEAR(p.ParticleCount(), 15 + 30, 1.0f);
  // Stopped means more than not emitting: the 45 or so particles still alive keep the system from
  // counting as stopped.
  EXPECT_FALSE(p.IsStopped());
}

TEST_F(ParticleSystemTest, LifetimeEndsParticlesAndMaxParticlesCaps) {
  ParticleSystem& p = Emitter();
  p.playOnAwake = false;
  p.startLifetime = {0.5f, 0.5f};
  p.maxParticles = 20;
  p.Emit(50);
  EXPECT_EQ(p.ParticleCount(), 20);
  g.RunFor(0.4f);
  EXPECT_EQ(p.ParticleCount(), 20);
  // Brings the age to 0.6 s, past the 0.5 s lifetime.
  g.RunFor(0.2f);
  EXPECT_EQ(p.ParticleCount(), 0);
  EXPECT_FLOAT_EQ(p.StartLifetimeMax(), 0.5f);
}

TEST_F(ParticleSystemTest, StopActionsRunWhenTheLastParticleDies) {
  struct Case {
    StopAction action;
    bool active, exists;
  };
  for (const Case& c : {Case{StopAction::None, true, true}, Case{StopAction::Disable, false, true},
                        Case{StopAction::Destroy, false, false}}) {
    ParticleSystem& p = Emitter("E");
    // The Destroy case leaves `p` dangling, so the test asks this reference whether the object
    // still exists and touches `p` again only if it does.
    Ref<SceneObject> obj(&p.object());
    p.stopAction = c.action;
    p.Emit(3);
    p.Stop();
    EXPECT_FALSE(p.IsStopped());  // particles still alive
    g.RunFor(1.1f);
    ASSERT_EQ(static_cast<bool>(obj), c.exists);
    if (obj) {
      EXPECT_EQ(obj->ActiveSelf(), c.active);
      EXPECT_TRUE(p.IsStopped());
      g.scene().Destroy(*obj);
    }
    g.Step(1);
  }
}

TEST_F(ParticleSystemTest, PlayRestartsOnlyAStoppedEmitterAndPauseFreezes) {
  ParticleSystem& p = Emitter();
  p.emissionRate = 10;
  p.startLifetime = {5, 5};
  EXPECT_TRUE(p.IsPlaying());  // plays on enable
  g.RunFor(0.5f);
  const int n = p.ParticleCount();
  p.Play();  // still emitting: keeps running, nothing cleared
  EXPECT_EQ(p.ParticleCount(), n);
  p.Pause();
  EXPECT_FALSE(p.IsPlaying());
  g.RunFor(0.5f);
  EXPECT_EQ(p.ParticleCount(), n);
  p.Play();  // resumes
  g.RunFor(0.5f);
  EXPECT_GT(p.ParticleCount(), n);

  // A pooled emitter moved and re-activated restarts where it now is.
  p.object().SetActive(false);
  // Deactivating drops the live particles at once, with no frame in between.
  EXPECT_EQ(p.ParticleCount(), 0);
  p.object().transform().SetPosition({7, 3, 0});
  p.simulationSpace = SimulationSpace::World;
  p.object().SetActive(true);
  g.RunFor(0.2f);
  ASSERT_GT(p.ParticleCount(), 0);
  EXPECT_NEAR(p.Particles().front().position.x, 7.0f, 1e-3);
}

TEST_F(ParticleSystemTest, PlayAllStartsEmittersAmongChildren) {
  ParticleSystem& parent = Emitter("Parent");
  parent.playOnAwake = false;
  SceneObject& child = g.scene().CreateObject("Child", &parent.object());
  auto& c = child.AddComponent<ParticleSystem>();
  c.playOnAwake = false;
  parent.Stop();
  parent.PlayAll();
  EXPECT_TRUE(parent.IsPlaying());
  EXPECT_TRUE(c.IsPlaying());
}

TEST_F(ParticleSystemTest, LargeFramesAreSubSteppedByTheQualityLevel) {
  // One 0.3 s frame at a largest particle step of 0.03 s: gravity integrates in ten steps.
  g.game().quality().settings().largestParticleStep = 0.03f;
  g.game().quality().settings().largestFrameStep = 1.0f;
  ParticleSystem& p = Emitter();
  p.playOnAwake = false;
  p.gravityModifier = 1.0f;
  p.simulationSpace = SimulationSpace::World;
  p.Emit(1);
  // One undivided step would leave the particle at -9.81 * 0.3 * 0.3, about -0.88, while ten steps
  // give about -0.49. The gap is far wider than the tolerance, so the check tells the two apart.
  g.SetFrameTime(0.3f);
  g.Step(1);
  ASSERT_EQ(p.ParticleCount(), 1);
  // Semi-implicit Euler over 10 steps of 0.03 s: y = -g * h^2 * (1 + 2 + ... + 10).
  EXPECT_NEAR(p.Particles()[0].position.y, -9.81f * 0.03f * 0.03f * 55.0f, 1e-3);
}

TEST_F(ParticleSystemTest, CollisionsReportHitsWithTheParticleVelocityToBothSides) {
  SceneObject& wall = g.scene().CreateObject("Wall");
  wall.transform().SetPosition({3, 0, 0});
  auto& body = wall.AddComponent<Body>();
  body.SetBodyType(BodyType::Static);
  wall.AddComponent<BoxCollider>().size = {1, 10};
  auto& wallProbe = wall.AddComponent<HitProbe>();

  ParticleSystem& p = Emitter();
  p.playOnAwake = false;
  p.shape = ParticleShape::Edge;            // straight up the local y axis ...
  p.object().transform().SetRotation(-90);  // ... turned to fly along +x
  p.startSpeed = {10, 10};
  p.simulationSpace = SimulationSpace::World;
  p.collisionEnabled = true;
  p.bounce = 0.0f;
  p.lifetimeLoss = 1.0f;  // a hit ends the particle
  auto& emitterProbe = p.object().AddComponent<HitProbe>();
  g.Step(1);
  p.Emit(4);
  // The wall is 1 wide and centred on x = 3, so its near face is at 2.5. At 10 units per second
  // the particles get there after 0.25 s, half of this run.
  g.RunFor(0.5f);

  ASSERT_FALSE(emitterProbe.hits.empty());
  EXPECT_EQ(emitterProbe.from.front(), "Wall");
  EXPECT_EQ(wallProbe.from.front(), "Emitter");
  const ParticleCollisionEvent& e = emitterProbe.hits.front().events.front();
  // The event carries the velocity on arrival: with a bounce of 0 the speed after the impact could
  // not be 10.
  EXPECT_NEAR(e.velocity.x, 10.0f, 1e-3);
  EXPECT_NEAR(e.position.x, 2.5f, 0.05f);
  EXPECT_NEAR(e.normal.x, -1.0f, 1e-3);
  // Particles may be reported in one hit or spread over several, so the events are summed before
  // comparing with the four emitted.
  int events = 0;
  for (const auto& h : emitterProbe.hits) events += static_cast<int>(h.events.size());
  EXPECT_EQ(events, 4);
  EXPECT_EQ(p.ParticleCount(), 0);

  // No collision shapes allowed (lowest quality): particles pass through.
  emitterProbe.hits.clear();
  p.maxCollisionShapes = 0;
  p.Emit(2);
  g.RunFor(0.5f);
  EXPECT_TRUE(emitterProbe.hits.empty());
}

}  // namespace
}  // namespace rk

// Stands outside the namespaces, hence the qualified name. The empty builder registers the type
// without describing any fields.
RK_REGISTER_COMPONENT(rk::HitProbe, [](rk::TypeBuilder<rk::HitProbe>&) {});
