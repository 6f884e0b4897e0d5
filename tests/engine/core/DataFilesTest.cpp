// Damaged engine data files (quality levels, layers) raise LoadError naming the file and the
// JSON path: never an abort, never a silent conversion of an out-of-range number.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FieldLoader.h"
#include "engine/core/Game.h"
#include "engine/physics/LayerMatrix.h"

namespace rk {
namespace {

namespace fs = std::filesystem;

// One damaged file and the error it must raise. The pointer has to match exactly, and an empty one
// means the document as a whole; the file name and the expectation need only occur in the error's
// texts.
struct DamagedFile {
  const char* file;
  std::string content;
  const char* pointer;
  const char* expectation;
};

// Builds six levels, of which only the first comes from the caller; the other five are valid, so
// an error can only stem from level 0 or from extra. The latter goes in front of "levels" and has
// to bring its own trailing comma.
std::string QualityWith(const std::string& firstLevel, const std::string& extra = "") {
  std::string level =
      R"("velocityIterations": 1, "positionIterations": 1, "largestFrameStep": 0.1, )"
      R"("largestParticleStep": 0.01, "vsyncInterval": 1)";
  std::string levels = "{" + firstLevel + "}";
  for (int i = 1; i < 6; ++i) levels += ", {" + level + "}";
  return "{" + extra + R"("levels": [)" + levels + "]}";
}

// Nested empty arrays: Deep(2) gives [[]].
std::string Deep(int levels) {
  return std::string(static_cast<size_t>(levels), '[') +
         std::string(static_cast<size_t>(levels), ']');
}

class DataFilesTest : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DataFilesTest, BadContentNamesFileAndPath) {
  const DamagedFile& c = GetParam();
  // A parameterised test's name ends in its case number, as in BadContentNamesFileAndPath/3, which
  // gives each case its own folder. The slash makes that a nested path, so create_directories is
  // needed below.
  const fs::path dir = fs::temp_directory_path() /
                       ("rocket-data-" + std::to_string(::getpid()) + "-" +
                        std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the content is written out before
  // the game reads it.
  std::ofstream(dir / c.file) << c.content;
  GameOptions options;
  options.dataDir = dir.string();
  try {
    Game game(options);
    // Damaged quality data has to be refused by the Game constructor; for layers the loader is
    // called directly.
    if (std::string(c.file) == "layers.json") LayerMatrix::LoadFile((dir / c.file).string());
    // Reached only when nothing was thrown. The content is cut because one case holds 200,000
    // brackets.
    ADD_FAILURE() << "accepted " << c.content.substr(0, 80);
  } catch (const LoadError& e) {
    EXPECT_NE(e.file().find(c.file), std::string::npos) << e.what();
    EXPECT_EQ(e.pointer(), c.pointer) << e.what();
    EXPECT_NE(e.expectation().find(c.expectation), std::string::npos) << e.what();
  }
  fs::remove_all(dir);
}

// A level's fields without velocityIterations, ending in a comma so that a case can append its own
// value.
const std::string kLevel =
    R"("positionIterations": 1, "largestFrameStep": 0.1, "largestParticleStep": 0.01, )"
    R"("vsyncInterval": 1, )";

// 4294967297 is 2^32 + 1 and would pass as 1 if narrowed to 32 bits before the range check. 1e400
// does not fit a double, so parsing itself fails and the pointer is empty, while 1e300 parses and
// is refused at its field. In the last case the syntax error wins over the wrong index type, since
// the whole text is parsed before fields are read.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFilesTest,
    ::testing::Values(
        DamagedFile{"quality.json", "{\"levels\": [", "", "valid JSON"},
        DamagedFile{"quality.json", QualityWith(kLevel + R"("velocityIterations": 1e400)"), "",
                    "valid JSON"},
        DamagedFile{"quality.json", QualityWith(kLevel + R"("velocityIterations": 4294967297)"),
                    "/levels/0/velocityIterations", "whole number from 1"},
        DamagedFile{"quality.json", QualityWith(kLevel + R"("velocityIterations": -3)"),
                    "/levels/0/velocityIterations", "whole number from 1"},
        DamagedFile{"quality.json",
                    QualityWith(R"("velocityIterations": 1, "positionIterations": 1, )"
                                R"("largestFrameStep": 1e300, "largestParticleStep": 0.01, )"
                                R"("vsyncInterval": 1)"),
                    "/levels/0/largestFrameStep", "seconds"},
        DamagedFile{
            "quality.json",
            QualityWith(kLevel + R"("velocityIterations": 2)", R"("defaultLevel": "high", )"),
            "/defaultLevel", "quality level"},
        DamagedFile{"layers.json", R"({"layers": ["Default"], "ignore": )" + Deep(100000) + "}", "",
                    "nested at most"},
        DamagedFile{"layers.json", R"({"layers": [{"name": "A", "index": "nine"}], "x": 1e999})",
                    "", "valid JSON"}));

}  // namespace
}  // namespace rk
