// The frame-rate monitor: quality steps from measured frame times (a table of frame-rate
// courses and the levels they lead to), the emergency rules, the pinned level, the
// preference check and the statistics the level goals read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestGame.h"
#include "game/quality/FPSDisplay.h"
#include "game/state/GameStatus.h"

namespace rk::game {
namespace {

struct Course {
  std::string name;
  bool highQuality;
  int savedLevel;
  // (seconds, frames per second) stretches, played one after the other.
  std::vector<std::pair<float, float>> stretches;
  int expected;
  int toggles = -1;  // raises from 4 to 5, when checked
};

class FPSDisplayTest : public ::testing::Test {
 protected:
  FPSDisplay& Level(bool highQuality, int savedLevel, int pinned = -1) {
    GameOptions options = TestGame::DefaultOptions();
    options.pinnedQuality = pinned;
    game = std::make_unique<TestGame>(options);
    game->LoadEmptyScene();
    SceneObject& status = game->scene().CreateObject("GameStatus");
    GameStatus& gs = status.AddComponent<GameStatus>();
    game->Step(1);
    gs.qualityBool = highQuality;
    gs.qualityLevel = savedLevel;
    state = &gs;
    game->LoadEmptyScene("level");  // the state survives; the level starts now
    SceneObject& monitor = game->scene().CreateObject("QualityCalculations");
    FPSDisplay& fps = monitor.AddComponent<FPSDisplay>();
    game->Step(1);
    return fps;
  }
  void Play(float seconds, float framesPerSecond) {
    game->SetFrameTime(1.0f / framesPerSecond);
    game->RunFor(seconds);
  }
  int Quality() { return game->game().quality().level(); }

  std::unique_ptr<TestGame> game;
  GameStatus* state = nullptr;
};

TEST_F(FPSDisplayTest, FrameRateCoursesLeadToTheirLevels) {
  const Course courses[] = {
      {"fast with the preference stays at 5", true, 5, {{60, 60}}, 5, 0},
      {"30 fps with the preference falls to 4 after about 6 s", true, 5, {{10, 30}}, 4, 0},
      // It retries 5 after 6 s, falls back, retries after 12 s, then 24 s: never below 4.
      {"30 fps retries the top level ever more rarely", true, 5, {{74, 30}}, 4, 2},
      {"20 fps steps down a level at a time, 6 s apart", true, 5, {{34, 20}}, 1},
      {"8 fps drops straight to 1", false, 4, {{3.5f, 60}, {6.5f, 8}}, 1},
      {"2 fps drops to 0 in one evaluation", false, 4, {{3.5f, 60}, {12, 2}}, 0},
      {"a saved level of 0 is kept, and 8 fps does not raise it", false, 0, {{12, 8}}, 0},
      {"without the preference a fast device climbs from 0 to 3 only", false, 0, {{60, 60}}, 3},
      {"a saved level of 2 starts at 4 and stays there when fast", false, 2, {{30, 60}}, 4},
  };
  for (const Course& c : courses) {
    SCOPED_TRACE(c.name);
    FPSDisplay& fps = Level(c.highQuality, c.savedLevel);
    for (const auto& [seconds, rate] : c.stretches) Play(seconds, rate);
    EXPECT_EQ(Quality(), c.expected);
    if (c.toggles >= 0) {
      EXPECT_EQ(fps.toggleCountQ5, c.toggles);
    }
  }
}

TEST_F(FPSDisplayTest, StartingLevelHoldsForSixSecondsAndStepsAreSixSecondsApart) {
  FPSDisplay& fps = Level(false, 4);
  EXPECT_EQ(Quality(), 4);
  Play(5.5f, 15);
  EXPECT_EQ(Quality(), 4);  // slow from the start, but the first 6 s keep the level
  Play(4, 15);
  EXPECT_EQ(Quality(), 3);
  const float changed = fps.timeLastQualityChange;
  Play(4, 15);
  EXPECT_EQ(Quality(), 3);  // the next step waits more than 6 s
  Play(5, 15);
  EXPECT_EQ(Quality(), 2);
  EXPECT_GT(fps.timeLastQualityChange - changed, 6.0f);
}

TEST_F(FPSDisplayTest, APinnedLevelNeverChanges) {
  Level(true, 5, 2);
  EXPECT_EQ(Quality(), 2);
  Play(30, 5);
  EXPECT_EQ(Quality(), 2);
}

TEST_F(FPSDisplayTest, FewTopLevelEvaluationsClearThePreference) {
  GameOptions options = TestGame::DefaultOptions();
  game = std::make_unique<TestGame>(options);
  FPSDisplay& fps = Level(true, 4);
  fps.currentQualityHistory.assign(300, 4);  // one more evaluation makes 301
  Play(3.5f, 60);
  EXPECT_FALSE(state->qualityBool);
  EXPECT_EQ(fps.pQ5, 0.0f);   // this level started at 5: one entry of 301
  EXPECT_EQ(fps.pQ4, 99.0f);  // 300 of 301, truncated
}

TEST_F(FPSDisplayTest, StatisticsForTheLevelGoalsAndTheDebugLine) {
  FPSDisplay& fps = Level(false, 4);
  Play(4, 50);
  EXPECT_EQ(fps.fps_observations, static_cast<int>(fps.fpsFullList.size()));
  EXPECT_GT(fps.fps_observations, 190);
  EXPECT_NEAR(fps.fpsFullList.back(), 50.0f, 1.0f);  // smoothed from 0 towards the real rate
  EXPECT_GT(fps.fpsFullList.front(), 50.0f);         // ... so the first frames read too fast
  EXPECT_GE(fps.objects_observations, 4);
  EXPECT_GE(fps.objects_batch, 1);
  EXPECT_TRUE(fps.OverlayText().empty());  // debug mode off
  state->debugMode = true;
  fps.objects_batch = 152;
  fps.fps_3sec = 56.5f;
  fps.currentQuality = 5;
  fps.pQ4 = 12;
  fps.pQ5 = 88;
  EXPECT_EQ(fps.OverlayText(), "152 objects @ 56 fps in Q5: 0-0-0-0-12-88     ");
}

// The percentiles the level goals take are the whole rates at ranks of the sorted list: the
// running counts must agree with a sort, also after the list was replaced from outside.
TEST_F(FPSDisplayTest, FullListRanksAgreeWithTheSortedList) {
  FPSDisplay& fps = Level(false, 4);
  Play(2, 50);
  Play(2, 20);  // the smoothed rate falls from 50 towards 20: many different whole rates
  std::vector<float> sorted = fps.fpsFullList;
  std::sort(sorted.begin(), sorted.end());
  const size_t k = sorted.size() / 100;
  for (size_t rank : {size_t{0}, k, k * 10, k * 50, sorted.size() - 1}) {
    EXPECT_EQ(fps.FullListRank(rank), static_cast<int>(sorted[rank])) << "rank " << rank;
  }

  fps.fpsFullList = {30.9f, 12.2f, 59.5f, 12.7f};
  EXPECT_EQ(fps.FullListRank(0), 12);
  EXPECT_EQ(fps.FullListRank(1), 12);
  EXPECT_EQ(fps.FullListRank(2), 30);
  EXPECT_EQ(fps.FullListRank(3), 59);
  Play(0.5f, 50);  // frames added after the outside write are counted too
  sorted = fps.fpsFullList;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(fps.FullListRank(sorted.size() - 1), static_cast<int>(sorted.back()));
  EXPECT_EQ(fps.FullListRank(1), static_cast<int>(sorted[1]));
}

}  // namespace
}  // namespace rk::game
