// The level's frame-rate sampling into the game state, with a stand-in for the frame-rate
// monitor that registers the monitor's type name and fields.
#include <vector>

#include "LevelFixture.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game::testlevel {
namespace {

class FpsMonitorDouble : public Component {
 public:
  std::vector<float> fpsList;
  std::vector<float> fpsFullList;
  float fps_total = 0;
  int fps_observations = 0;
  float objects_total = 0;
  int objects_observations = 0;
};

// Registers the stand-in under the monitor's name unless the real monitor is built in.
bool RegisterDouble() {
  static const bool available = !TypeRegistry::Global().FindByName("FPSDisplay");
  if (!available) return false;
  static const ComponentRegistrar<FpsMonitorDouble> registrar(
      "FPSDisplay", [](TypeBuilder<FpsMonitorDouble>& t) {
        t.Field("fpsList", &FpsMonitorDouble::fpsList);
        t.Field("fpsFullList", &FpsMonitorDouble::fpsFullList);
        t.Field("fps_total", &FpsMonitorDouble::fps_total);
        t.Field("fps_observations", &FpsMonitorDouble::fps_observations);
        t.Field("objects_total", &FpsMonitorDouble::objects_total);
        t.Field("objects_observations", &FpsMonitorDouble::objects_observations);
      });
  return true;
}

class QualitySamplingTest : public LevelFixture {};

TEST_F(QualitySamplingTest, EveryThreeSecondsOfNormalPlayTheFiguresReachTheGameState) {
  if (!RegisterDouble()) GTEST_SKIP() << "the real frame-rate monitor is built in";
  Load("A01");
  auto& monitor = g().Find("QualityCalculations")->AddComponent<FpsMonitorDouble>();
  // Fewer than 100 samples: all three percentiles are the lowest sample.
  monitor.fpsFullList = {60, 58, 31.7f, 59, 61, 45};
  monitor.fpsList = {1, 2, 3};
  monitor.fps_total = 3000;
  monitor.fps_observations = 60;
  monitor.objects_total = 1230;
  monitor.objects_observations = 60;
  g().RunFor(3.5f);  // countdown: the first sample (at 3 s of game time) is still ahead
  EXPECT_TRUE(monitor.fpsList.empty());  // play resumed with a fresh list
  const int index = LevelIndex("A01");
  EXPECT_EQ(State().fps_1[index], 0);
  g().RunFor(2.5f);
  EXPECT_EQ(State().fps_1[index], 31);
  EXPECT_EQ(State().fps_10[index], 31);
  EXPECT_EQ(State().fps_50[index], 31);
  EXPECT_EQ(State().averageFPS[index], 50);
  EXPECT_EQ(State().averageObjects[index], 20);

  // With 200 samples the percentiles are entries 2, 20 and 100 of the sorted list.
  monitor.fpsFullList.clear();
  for (int i = 0; i < 200; ++i) monitor.fpsFullList.push_back(static_cast<float>(200 - i));
  g().RunFor(3.0f);
  EXPECT_EQ(State().fps_1[index], 3);
  EXPECT_EQ(State().fps_10[index], 21);
  EXPECT_EQ(State().fps_50[index], 101);

  // Paused: no sample is taken (the timer stands still).
  monitor.fpsFullList = {10};
  Screens().PauseGame();
  g().RunFor(4.0f);
  EXPECT_EQ(State().fps_1[index], 3);
}

}  // namespace
}  // namespace rk::game::testlevel
