// Input state (keys, taps, axes) through the harness, the seeded generator's ranges and
// operations called by name.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestGame.h"

namespace rk::test {
namespace {

// Counts input edges by adding each frame's bool to an int, so a key edge seen for two frames
// would show as 2. The three spellings of the space key must all reach the same key, while
// horizontal keeps just the latest frame's value.
class InputProbe : public Component {
 public:
  int downs = 0, ups = 0, held = 0, clicks = 0;
  float horizontal = 0;
  void Update() override {
    const InputState& in = game().input();
    downs += in.GetKeyDown("Space");
    ups += in.GetKeyUp("space");
    held += in.GetKey("SPACE");
    clicks += in.GetMouseButtonDown(0);
    horizontal = in.GetAxis("Horizontal");
  }
};

TEST(InputTest, KeyEdgesLastOneFrameAndAxesSumKeysAndJoystick) {
  TestGame g;
  g.LoadEmptyScene();
  auto& p = g.scene().CreateObject("P").AddComponent<InputProbe>();
  g.Press("Space");
  // Three frames with the key down give one down edge and three held frames. The two frames after
  // the release add one up edge and no held frame, so held stays at 3.
  g.Step(3);
  g.Release("Space");
  g.Step(2);
  EXPECT_EQ(p.downs, 1);
  EXPECT_EQ(p.held, 3);
  EXPECT_EQ(p.ups, 1);

  g.Tap({100, 50});
  g.Step(2);
  EXPECT_EQ(p.clicks, 1);
  EXPECT_EQ(g.input().TouchCount(), 0);  // the mouse's touch ended with the tap

  g.Press("Right");
  g.Step(1);
  EXPECT_EQ(p.horizontal, 1.0f);
  // Keys and joystick are summed: 1 + (-0.5) = 0.5. Letting go of the key then leaves the
  // joystick's -0.5 alone.
  g.SetJoystick(-0.5f, 0);
  g.Step(1);
  EXPECT_EQ(p.horizontal, 0.5f);
  g.Release("Right");
  g.Step(1);
  EXPECT_EQ(p.horizontal, -0.5f);
  EXPECT_EQ(g.input().GetAxis("Horizontal2"), 0.0f);  // A/D, not the arrows
}

TEST(RandomTest, RangesHonourTheirEndsAndTheSeedRepeats) {
  // A fixed seed makes the run repeatable, so a failing draw fails again on the next run.
  Random r(7);
  bool sawLow = false;
  for (int i = 0; i < 20000; ++i) {
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);  // the upper end is excluded
    float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    // Collects over all the draws whether the lower end ever came up, since a single draw cannot
    // show that 0 is included.
    sawLow |= v == 0;
    ASSERT_LE(LengthSquared(r.InsideUnitCircle()), 1.0f);
    ASSERT_LE(LengthSquared(r.InsideUnitSphere()), 1.0f);
    float u = r.Value();
    ASSERT_TRUE(u >= 0.0f && u <= 1.0f);
  }
  EXPECT_TRUE(sawLow);
  // An empty range returns its bound, for integers too, where the upper end is otherwise excluded.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0.0f, 100.0f), b.Range(0.0f, 100.0f));
}

TEST(OperationTest, InvokeByNameConvertsArgumentsAndLogsUnknownOnce) {
  TestGame g;
  g.LoadEmptyScene();
  Probe& p = g.scene().CreateObject("P").AddComponent<Probe>();
  EXPECT_TRUE(p.Invoke("SetValue", OperationArg{4}));
  EXPECT_EQ(p.value, 4);
  // A float argument is cut towards zero for an int parameter, so 2.9 arrives as 2. A string is
  // not converted, and Invoke then returns false.
  EXPECT_TRUE(p.Invoke("SetValue", OperationArg{2.9f}));
  EXPECT_EQ(p.value, 2);
  EXPECT_FALSE(p.Invoke("SetValue", OperationArg{std::string("x")}));
  EXPECT_FALSE(p.Invoke("Missing"));
  EXPECT_FALSE(p.Invoke("Missing"));
  // Both failed calls return false but share one log entry, so an operation missing in every frame
  // would not flood the log.
  EXPECT_EQ(g.game().log().Count("Unknown operation \"Missing\" on Probe"), 1u);
}

}  // namespace
}  // namespace rk::test
