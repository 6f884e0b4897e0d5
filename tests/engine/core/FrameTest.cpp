// The frame order, the fixed-step accumulator and the time scale.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestGame.h"

namespace rk::test {
namespace {

// Each callback stores the deltaTime() it sees, so the vector sizes count the fixed steps and
// frames, and the values show which step length was in force.
class Clock : public Component {
 public:
  std::vector<float> fixedDeltas, frameDeltas;
  void FixedUpdate() override { fixedDeltas.push_back(game().time().deltaTime()); }
  void Update() override { frameDeltas.push_back(game().time().deltaTime()); }
};

class Order : public Component {
 public:
  // The wait comes before the first entry, so starting the routine in frame 1 logs nothing and
  // "routine" first appears in frame 2.
  Routine R() {
    for (;;) {
      co_await NextFrame();
      EventsOf(game()).Add("routine");
    }
  }
  void Start() override {
    EventsOf(game()).Add("start");
    StartRoutine(R());
    // At 0.02 s a frame, 200 intervals of 0.0001 s fit into one frame, yet the test expects a
    // single "timer" entry per frame.
    ScheduleRepeating("Tick", 0, 0.0001f);
  }
  void FixedUpdate() override { EventsOf(game()).Add("fixed"); }
  void Update() override { EventsOf(game()).Add("update"); }
  void PostUpdate() override { EventsOf(game()).Add("post"); }
  void Tick() { EventsOf(game()).Add("timer"); }
};

}  // namespace
}  // namespace rk::test

// The string must match the one Start schedules, since the timer refers to Tick by name. The block
// can name the class because both are in the same source file.
RK_REGISTER_COMPONENT(rk::test::Order, [](rk::TypeBuilder<rk::test::Order>& t) {
  t.Operation("Tick", &rk::test::Order::Tick);
});

namespace rk::test {
namespace {

TEST(FrameTest, OneFrameRunsStartFixedUpdateTimersRoutinesPostUpdateInOrder) {
  TestGame g;
  g.LoadEmptyScene();
  g.scene().CreateObject("O").AddComponent<Order>();
  // A frame as long as one fixed step gives exactly one "fixed" entry per frame, which keeps the
  // expected list free of accumulator effects.
  g.SetFrameTime(0.02f);
  g.Step(2);
  EXPECT_EQ(EventsOf(g.game()).list,
            (std::vector<std::string>{"start", "fixed", "update", "timer", "post",  // frame 1
                                      "fixed", "update", "timer", "routine", "post"}));
}

TEST(FrameTest, FixedStepsFollowScaledTimeWithTheLargestFrameStepClamp) {
  TestGame g;
  g.LoadEmptyScene();
  auto& c = g.scene().CreateObject("C").AddComponent<Clock>();
  g.SetFrameTime(0.01f);
  g.Step(10);  // 0.1 s: five fixed steps
  EXPECT_EQ(c.fixedDeltas.size(), 5u);
  EXPECT_FLOAT_EQ(c.fixedDeltas[0], 0.02f);  // frame time inside a step reads as the step
  EXPECT_FLOAT_EQ(c.frameDeltas[0], 0.01f);

  // The 1 s stall is cut to 0.1 s before it reaches the accumulator, so it yields 0.1 / 0.02 = 5
  // fixed steps instead of 50.
  g.game().quality().SetLevel(0);  // largest frame step 0.1 s
  c.fixedDeltas.clear();
  g.SetFrameTime(1.0f);  // a stall
  g.Step(1);
  EXPECT_EQ(c.fixedDeltas.size(), 5u);
  EXPECT_FLOAT_EQ(c.frameDeltas.back(), 0.1f);

  g.game().quality().SetLevel(5);
  // Five frames of 0.04 s at half speed make 5 x 0.02 = 0.1 s of game time, again five steps.
  g.game().time().SetTimeScale(0.5f);
  c.fixedDeltas.clear();
  g.SetFrameTime(0.04f);
  g.Step(5);  // 0.1 s of game time
  EXPECT_EQ(c.fixedDeltas.size(), 5u);

  g.game().time().SetTimeScale(0);
  c.fixedDeltas.clear();
  // The comparison further down is exact on purpose: at scale 0 nothing at all may be added to
  // game time.
  double before = g.game().time().time();
  g.Step(10);
  EXPECT_TRUE(c.fixedDeltas.empty());
  EXPECT_EQ(g.game().time().time(), before);
  EXPECT_GT(g.game().time().realtime(), 0.0);
}

TEST(FrameTest, QualityLevelsCarryTheSettingsTable) {
  TestGame g;
  Quality& q = g.game().quality();
  // Level 3 has to come first, because level 0 leaves positionIterations alone and the 2 read back
  // below is the value level 3 set.
  q.SetLevel(3);
  EXPECT_EQ(q.settings().velocityIterations, 4);
  EXPECT_EQ(q.settings().positionIterations, 2);
  EXPECT_FLOAT_EQ(q.settings().largestFrameStep, 0.3f);
  q.SetLevel(0);  // level 0 keeps the position iterations it had
  EXPECT_EQ(q.settings().velocityIterations, 1);
  EXPECT_EQ(q.settings().positionIterations, 2);
  EXPECT_FLOAT_EQ(q.settings().largestParticleStep, 0.015f);
  EXPECT_EQ(q.settings().vsyncInterval, 2);
  // A level above the range is clamped to the highest one, so 9 becomes 5.
  q.SetLevel(9);
  EXPECT_EQ(q.level(), 5);
  EXPECT_EQ(q.settings().vsyncInterval, 1);
}

}  // namespace
}  // namespace rk::test
