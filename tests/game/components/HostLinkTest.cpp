// Host links, the effect ring and the heading helpers.
#include "engine/render/ParticleSystem.h"
#include "engine/render/Presentation.h"
#include "game/components/DestroyIfHostIsDead.h"
#include "game/components/InstanceRing.h"
#include "game/components/Utils.h"
#include "game/support/CombatScene.h"

namespace rk::game::testing {
namespace {

// Checks how helper objects share the fate of a host, how a ring of effect instances fills and is
// reused, and how the vector helpers turn directions into angles and axes. A linked object looks
// for its host at intervals and goes once the host is destroyed, after its particle emitter has
// finished if it has one. The ring gives its instances the same link, with the owner of the
// component passed to it as host, so health bars and sparks disappear along with their object.
class HostLinkTest : public CombatScene {
 protected:
  SceneObject& Linked(const std::string& name, SceneObject& host) {
    SceneObject& o = game.scene().CreateObject(name);
    o.AddComponent<DestroyIfHostIsDead>().myHost = host.ref();
    return o;
  }
};

TEST_F(HostLinkTest, LinkedObjectGoesWithinASecondOfItsHost) {
  SceneObject& host = game.scene().CreateObject("Host");
  // Held as a Ref because the object is to be destroyed: the Ref then tests false, where a plain
  // reference would dangle.
  Ref<SceneObject> bar = Linked("Bar", host).ref();
  game.RunFor(2.5f);
  EXPECT_TRUE(bar);  // the host still exists: the checks go on
  game.scene().Destroy(host);
  game.RunFor(1.05f);
  EXPECT_FALSE(bar);
}

// Destruction alone ends the link. An inactive host still exists, so the bar must outlive several
// checks.
TEST_F(HostLinkTest, ADeactivatedHostStillCounts) {
  SceneObject& host = game.scene().CreateObject("Host");
  Ref<SceneObject> bar = Linked("Bar", host).ref();
  host.SetActive(false);
  game.RunFor(3.0f);
  EXPECT_TRUE(bar);
}

TEST_F(HostLinkTest, BusyEmitterFinishesBeforeItsObjectGoes) {
  Presentation::Install(game.game());
  SceneObject& host = game.scene().CreateObject("Host");
  SceneObject& effect = Linked("Effect", host);
  ParticleSystem& ps = effect.AddComponent<ParticleSystem>();
  // A single run: 2.5 s of emission plus 0.5 s for the last particle ends about 3 s after the
  // start. The object must therefore exist at 1.1 s and be gone by 3.6 s.
  ps.looping = false;
  ps.duration = 2.5f;
  ps.startLifetime = {0.5f, 0.5f};
  Ref<SceneObject> ref = effect.ref();
  game.Step(1);
  game.scene().Destroy(host);
  game.RunFor(1.1f);
  EXPECT_TRUE(ref) << "still emitting: it waits for its emitter";
  // The link does not destroy the busy object itself; it hands that over to the emitter's stop
  // action.
  EXPECT_EQ(ps.stopAction, StopAction::Destroy);
  game.RunFor(2.5f);
  EXPECT_FALSE(ref);
}

TEST_F(HostLinkTest, HealthBarAndRingInstancesFollowTheirHost) {
  Presentation::Install(game.game());  // the sparks' emitters run and stop
  SceneObject& host = Ball("Host", {2.0f, 0.0f}, 1.0f, 6);
  Health& h = AddHealth(host);
  game.Step(1);
  InstanceRing ring(h.collisionSparkInstanceMax, h.collisionSparkInstanceI,
                    h.collisionSparkInstanceJ, h.collisionSparkInstanceList);
  // Room for three, so that each of the three plays creates an instance of its own instead of
  // reusing one.
  h.collisionSparkInstanceMax = 3;
  for (int i = 0; i < 3; ++i) ring.PlayEffect(h, Template("CollisionSpark"), {2, 0, 0}, true);
  ASSERT_EQ(h.collisionSparkInstanceList.size(), 3u);
  // Copied before the host goes, because the health component and its list are destroyed with it.
  std::vector<Ref<SceneObject>> followers = h.collisionSparkInstanceList;
  followers.push_back(h.healthbar);
  game.scene().Destroy(host);
  game.RunFor(2.1f);
  for (const auto& f : followers) EXPECT_FALSE(f);
}

// The ring works directly on the caller's counters and list, which is why the locals can be
// checked after the plays. Plays 0 to 2 create instances; play 3 finds the ring full and moves the
// instance of slot 0 to x = 3.
TEST_F(HostLinkTest, EffectRingFillsThenCyclesAndSkipsLostSlots) {
  SceneObject& owner = game.scene().CreateObject("Owner");
  Health& h = owner.AddComponent<Health>();  // any component can own a ring
  int max = 3, created = 0, next = 0;
  std::vector<Ref<SceneObject>> list;
  InstanceRing ring(max, created, next, list);
  TemplateRef spark = Template("CollisionSpark");
  std::vector<SceneObject*> played;
  for (int i = 0; i < 4; ++i) played.push_back(ring.PlayEffect(h, spark, {float(i), 0, 0}, true));
  EXPECT_EQ(created, 3);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(played[3], played[0]);  // back to slot 0
  EXPECT_NEAR(played[3]->transform().position().x, 3.0f, 1e-5f);
  EXPECT_EQ(played[0]->Get<DestroyIfHostIsDead>()->myHost.get(), &owner);
  // A destroyed slot passes its turn and is never refilled.
  game.scene().Destroy(*list[1].get());
  // The fourth play used slot 0, so slot 1, just emptied, is next. The caller gets null and must
  // allow for it.
  EXPECT_EQ(ring.PlayEffect(h, spark, {0, 0, 0}, true), nullptr);
  EXPECT_EQ(created, 3);
  // Capacity 0 never plays.
  int zero = 0, c0 = 0, n0 = 0;
  std::vector<Ref<SceneObject>> l0;
  InstanceRing empty(zero, c0, n0, l0);
  EXPECT_EQ(empty.PlayEffect(h, spark, {0, 0, 0}, true), nullptr);
  EXPECT_TRUE(l0.empty());
}

// The raw values are compared, not their difference modulo 360, because the range is part of the
// result: up-left is 45 degrees counter-clockwise and comes out as 45 - 360 = -315.
TEST(UtilsTest, AngleIsMeasuredFromUpInMinus360To0) {
  EXPECT_NEAR(Utils::Angle({0, 1}), 0.0f, 1e-4f);
  EXPECT_NEAR(Utils::Angle({1, 0}), -90.0f, 1e-4f);
  EXPECT_NEAR(Utils::Angle({0, -1}), -180.0f, 1e-4f);
  EXPECT_NEAR(Utils::Angle({-1, 0}), -270.0f, 1e-4f);
  EXPECT_NEAR(Utils::Angle({-1, 1}), -315.0f, 1e-4f);
}

// The cut-off avoids dividing by a tiny length: (1e-6, -1e-6) already counts as zero. For (3, 0,
// 4) the length is 5, giving 0.6 and 0.8.
TEST(UtilsTest, UnitVectorOfANearZeroVectorIsZero) {
  EXPECT_EQ(Utils::UnitVector(Vec3{0, 0, 0}), (Vec3{0, 0, 0}));
  EXPECT_EQ(Utils::UnitVector(Vec2{1e-6f, -1e-6f}), (Vec2{0, 0}));
  Vec3 u = Utils::UnitVector(Vec3{3, 0, 4});
  EXPECT_NEAR(u.x, 0.6f, 1e-6f);
  EXPECT_NEAR(u.z, 0.8f, 1e-6f);
}

TEST_F(HostLinkTest, SetAxisTowardsPointsTheChosenAxis) {
  SceneObject& o = game.scene().CreateObject("Turner");
  // Unequal components, about (0.447, 0.894), make a swapped axis or a wrong sign show up.
  const Vec2 dir = Normalized(Vec2{1.0f, 2.0f});
  struct {
    Utils::Axis axis;
    // Reads back the direction of the axis under test; down and left are the negated up and right.
    Vec2 (*read)(const Transform&);
  } cases[] = {
      {Utils::Axis::Up, [](const Transform& t) { return t.Up(); }},
      {Utils::Axis::Down,
       [](const Transform& t) {
         return Vec2{-t.Up().x, -t.Up().y};
       }},
      {Utils::Axis::Right, [](const Transform& t) { return t.Right(); }},
      {Utils::Axis::Left,
       [](const Transform& t) {
         return Vec2{-t.Right().x, -t.Right().y};
       }},
  };
  for (const auto& c : cases) {
    // The same object is turned again for each case, so the result must not depend on its previous
    // rotation.
    Utils::SetAxisTowards(c.axis, o, dir);
    Vec2 axis = c.read(o.transform());
    EXPECT_NEAR(axis.x, dir.x, 1e-4f);
    EXPECT_NEAR(axis.y, dir.y, 1e-4f);
  }
}

}  // namespace
}  // namespace rk::game::testing
