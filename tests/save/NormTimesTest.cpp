/*
 * Checks that the shipped norm-time table loads with 100 entries at the expected positions, and
 * that a malformed or absent file raises a runtime_error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/state/NormTimes.h"

namespace rk::game {
namespace {

TEST(NormTimes, TheShippedTableHasOneTimePerLevelInCompletionOrder) {
  std::vector<float> t = LoadNormTimes(std::string(ROCKET_DATA_DIR) + "/" + kNormTimesFile);
  ASSERT_EQ(t.size(), 100u);
  EXPECT_EQ(t[0], 90.0f);
  EXPECT_EQ(t[4], 80.0f);
  EXPECT_EQ(t[33], 300.0f);
  EXPECT_EQ(t[99], 480.0f);
}

TEST(NormTimes, BadFilesNameTheProblem) {
  std::string path = ::testing::TempDir() + "norm_times_bad.json";
  // The first level is valid and the second has a string as its time, so the error must point at
  // the zero-based index 1, which shows that the loader reports the exact entry and not just the
  // file.
  std::ofstream(path)
      << R"({"chapters": [{"letter": "A", "name": "Solar System", "planet": "planetPrefabA"}],
    "levels": [{"code": "A01", "chapter": "A", "title": "Solar System 1", "size": "30 x 1000",
                "units": "1", "next": "A02", "normTime": 90},
               {"code": "A02", "chapter": "A", "title": "Solar System 2", "size": "34 x 500",
                "units": "10", "next": "A02", "normTime": "soon"}]})";
  try {
    LoadNormTimes(path);
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/levels/1/normTime"), std::string::npos) << e.what();
  }
  EXPECT_THROW(LoadNormTimes(path + ".absent"), std::runtime_error);
}

}  // namespace
}  // namespace rk::game
