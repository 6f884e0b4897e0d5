// Timers by operation name: ordering, multiset, delay 0, repeats, activity, destruction.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"
#include "engine/testing/TestGame.h"

namespace rk::test {
namespace {

// Re-schedules itself with delay 0 from inside its own timer.
class Chainer : public Component {
 public:
  // Tick reschedules while runs is below 5, so runs 1 to 4 each add one timer and the fifth adds
  // none. The chain ends by itself at exactly 5.
  int runs = 0;
  // Starts at -1 so that the first run cannot match a real frame count.
  int64_t lastFrame = -1;
  bool sameFrame = false;
  void Tick() {
    ++runs;
    // The comparison has to come before lastFrame is overwritten. Once set, sameFrame is never
    // cleared, so one repeat within a frame is enough to fail the test.
    if (game().time().frameCount() == lastFrame) sameFrame = true;
    lastFrame = game().time().frameCount();
    if (runs < 5) Schedule("Tick", 0);
  }
};

}  // namespace
}  // namespace rk::test

// Timers find Tick by this registered name, so the string must match the one passed to Schedule.
RK_REGISTER_COMPONENT(rk::test::Chainer, [](rk::TypeBuilder<rk::test::Chainer>& t) {
  t.Operation("Tick", &rk::test::Chainer::Tick);
});

namespace rk::test {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { g.LoadEmptyScene(); }
  Events& ev() { return EventsOf(g.game()); }
  Probe& Make(const std::string& name) {
    return g.scene().CreateObject(name).AddComponent<Probe>();
  }
  // Keeps the log's order but drops entries other than Ping and Pong, so tests can compare the
  // whole firing sequence.
  std::vector<std::string> Timed() {
    std::vector<std::string> out;
    for (auto& e : ev().list) {
      if (e.find(".Ping") != std::string::npos || e.find(".Pong") != std::string::npos) {
        out.push_back(e);
      }
    }
    return out;
  }
  TestGame g;
};

TEST_F(TimerTest, EqualDueTimesFireInSchedulingOrderAndNamesAreAMultiset) {
  Probe& a = Make("A");
  Probe& b = Make("B");
  b.Schedule("Pong", 0.5f);
  a.Schedule("Ping", 0.5f);
  a.Schedule("Ping", 0.5f);
  // Scheduled last but due first, so it leads the expected list. The three timers due at 0.5
  // follow in call order: Pong, Ping, Ping.
  a.Schedule("Ping", 0.2f);
  EXPECT_TRUE(a.IsScheduled("Ping"));
  g.RunFor(1.0f);
  EXPECT_EQ(Timed(), (std::vector<std::string>{"A.Ping", "B.Pong", "A.Ping", "A.Ping"}));
  EXPECT_FALSE(a.IsScheduled("Ping"));
}

TEST_F(TimerTest, CancelTouchesOnlyThatComponentAndName) {
  Probe& a = Make("A");
  // Both probes sit on object A and log under the same name, so the single "A.Ping" expected below
  // can only come from a2.
  Probe& a2 = g.scene().Find("A")->AddComponent<Probe>();
  a.Schedule("Ping", 0.1f);
  a.Schedule("Ping", 0.2f);
  a.Schedule("Pong", 0.1f);
  a2.Schedule("Ping", 0.1f);
  a.Cancel("Ping");
  EXPECT_FALSE(a.IsScheduled("Ping"));
  EXPECT_TRUE(a.IsScheduled("Pong"));
  EXPECT_TRUE(a2.IsScheduled("Ping"));
  g.RunFor(0.5f);
  EXPECT_EQ(Timed(), (std::vector<std::string>{"A.Pong", "A.Ping"}));
  a.Schedule("Ping", 0.1f);
  a.CancelAll();
  g.RunFor(0.5f);
  // The count stays at 1 because CancelAll dropped the Ping scheduled just before it.
  EXPECT_EQ(ev().Count("A.Ping"), 1u);
}

TEST_F(TimerTest, DelayZeroFromATimerRunsNextFrameNeverInline) {
  auto& c = g.scene().CreateObject("C").AddComponent<Chainer>();
  c.Schedule("Tick", 0);
  g.Step(1);
  EXPECT_EQ(c.runs, 1);
  g.Step(4);
  EXPECT_EQ(c.runs, 5);
  EXPECT_FALSE(c.sameFrame);
}

TEST_F(TimerTest, RepeatingFiresAtMostOncePerFrame) {
  Probe& a = Make("A");
  // With 0.05 frames, five periods of 0.01 pass per frame, yet 4 steps give 4 calls, not 20:
  // missed periods are not caught up.
  a.ScheduleRepeating("Ping", 0.0f, 0.01f);  // faster than the frame
  g.SetFrameTime(0.05f);
  g.Step(4);
  EXPECT_EQ(ev().Count("A.Ping"), 4u);
  a.Cancel("Ping");
  g.Step(2);
  EXPECT_EQ(ev().Count("A.Ping"), 4u);
}

TEST_F(TimerTest, TimersStandStillAtTimeScaleZeroAndRunOnInactiveObjects) {
  Probe& a = Make("A");
  a.Schedule("Ping", 0.5f);
  g.game().time().SetTimeScale(0);
  g.RunFor(2.0f);
  EXPECT_EQ(ev().Count("A.Ping"), 0u);
  g.game().time().SetTimeScale(1);
  a.object().SetActive(false);
  a.Schedule("Pong", 0.1f);  // scheduling from an inactive object is allowed
  // Ping still has its full 0.5 to wait, since no game time passed at scale 0. Running 0.6 covers
  // it and Pong's 0.1.
  g.RunFor(0.6f);
  EXPECT_EQ(ev().Count("A.Ping"), 1u);
  EXPECT_EQ(ev().Count("A.Pong"), 1u);
}

TEST_F(TimerTest, TimersEndWhenTheObjectIsDestroyed) {
  Probe& a = Make("A");
  a.Schedule("Ping", 0.1f);
  a.ScheduleRepeating("Pong", 0.1f, 0.1f);
  g.scene().Destroy(a.object());
  g.RunFor(1.0f);
  EXPECT_EQ(Timed(), std::vector<std::string>{});
  // The entries must be gone from the queue, not merely skipped when they fall due.
  EXPECT_EQ(g.game().timers().PendingCount(), 0u);
}

TEST_F(TimerTest, UnknownOperationIsLoggedOnceAndNotScheduled) {
  Probe& a = Make("A");
  a.Schedule("Nope", 0.1f);
  a.Schedule("Nope", 0.2f);
  EXPECT_FALSE(a.IsScheduled("Nope"));
  EXPECT_EQ(g.game().log().Count("Unknown operation \"Nope\" scheduled on Probe"), 1u);
}

TEST_F(TimerTest, DelayCountsFromTheFrameTimeOfTheCall) {
  Probe& a = Make("A");
  g.SetFrameTime(0.1f);
  g.Step(3);  // game time 0.3
  a.Schedule("Ping", 0.25f);
  g.Step(2);  // 0.5: not yet (due 0.55)
  EXPECT_EQ(ev().Count("A.Ping"), 0u);
  // Game time reaches 0.6, the first frame past the due time of 0.55.
  g.Step(1);
  EXPECT_EQ(ev().Count("A.Ping"), 1u);
}

}  // namespace
}  // namespace rk::test
