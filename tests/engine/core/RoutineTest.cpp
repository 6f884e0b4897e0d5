// Coroutine routines: eager start, the four waits, stopping on deactivation/destruction.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestGame.h"

namespace rk::test {
namespace {

// Keeps its steps in the component instead of the shared event list, so a test sees the routine's
// progress without lifecycle entries in between.
class Runner : public Component {
 public:
  std::vector<std::string> steps;
  Routine Waits() {
    steps.push_back("begin");
    co_await Wait(0.5f);
    steps.push_back("after wait");
    co_await NextFrame();
    steps.push_back("next frame");
    co_await NextFixedStep();
    steps.push_back("fixed");
  }
  // The wait is taken by value, so the coroutine keeps its own copy across suspensions; a
  // reference to the caller's temporary would dangle after the first wait.
  Routine Forever(Wait w) {
    for (;;) {
      steps.push_back("tick");
      co_await w;  // one wait value, awaited many times
    }
  }
  Routine DisableSelf() {
    steps.push_back("a");
    co_await NextFrame();
    // Stopping takes hold at the next wait: the body still runs on to push "b", suspends, and is
    // not resumed after that.
    object().SetActive(false);  // stops this very routine while it runs
    steps.push_back("b");
    co_await NextFrame();
    steps.push_back("never");
  }
  Routine Real() {
    co_await WaitRealtime(0.5f);
    steps.push_back("real");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.LoadEmptyScene();
    r = &g.scene().CreateObject("R").AddComponent<Runner>();
  }
  TestGame g;
  Runner* r = nullptr;
};

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWaitThenResumesInOrder) {
  r->StartRoutine(r->Waits());
  EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));
  // 0.45 s is just short of the 0.5 s wait, so the routine must still be suspended.
  g.RunFor(0.45f);
  EXPECT_EQ(r->steps.size(), 1u);
  // Steps frame by frame to stop in the very frame the wait ends, whatever the rounding. The limit
  // of ten keeps a wait that does not end from looping forever.
  for (int i = 0; i < 10 && r->steps.size() < 2; ++i) g.Step(1);
  EXPECT_EQ(r->steps.back(), "after wait");
  EXPECT_GE(g.game().time().time(), 0.5 - 1e-6);
  g.Step(1);
  EXPECT_EQ(r->steps.back(), "next frame");
  g.Step(2);  // at least one fixed step in two 1/60 s frames
  EXPECT_EQ(r->steps.back(), "fixed");
  EXPECT_EQ(g.game().routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, StopsOnDeactivationAndDoesNotResumeOnReactivation) {
  r->StartRoutine(r->Forever(Wait(0.1f)));
  g.RunFor(0.35f);
  size_t ticks = r->steps.size();
  // The first tick comes at once and the others about every 0.1 s. Asking for three leaves room
  // for waits that end a frame late.
  EXPECT_GE(ticks, 3u);
  // Off and on again with no frame between: the routine must be stopped by the deactivation
  // itself, not by a check in a later frame.
  r->object().SetActive(false);
  r->object().SetActive(true);
  g.RunFor(1.0f);
  EXPECT_EQ(r->steps.size(), ticks);
  EXPECT_EQ(g.game().routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingItsOwnObjectFromInsideTheRoutineIsSafe) {
  r->StartRoutine(r->DisableSelf());
  g.Step(3);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(g.game().routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, DestroyEndsRoutinesAndInactiveStartIsIgnored) {
  r->StartRoutine(r->Forever(Wait(0.1f)));
  g.scene().Destroy(r->object());
  g.Step(1);
  EXPECT_EQ(g.game().routines().LiveCount(), 0u);
  auto& other = g.scene().CreateObject("O").AddComponent<Runner>();
  other.object().SetActive(false);
  // Calling Waits() only creates the routine, and StartRoutine then refuses it, so not even
  // "begin" is recorded.
  other.StartRoutine(other.Waits());
  EXPECT_TRUE(other.steps.empty());
  EXPECT_TRUE(g.LogContainsSubstring("StartRoutine on an inactive object"));
}

// Both routines wait for 0.5 s, but at time scale 0 only the real-time one gets there. The other
// stays at its first wait after "begin".
TEST_F(RoutineTest, RealTimeWaitsRunWhileGameTimeStandsStill) {
  g.game().time().SetTimeScale(0);
  r->StartRoutine(r->Real());
  r->StartRoutine(r->Waits());
  g.RunFor(1.0f);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"begin", "real"}));
}

}  // namespace
}  // namespace rk::test
