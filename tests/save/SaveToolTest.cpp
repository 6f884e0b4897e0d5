// `rocket save show|write|new`: JSON out, JSON in, and nothing written on bad input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "SaveTestFiles.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveTool.h"

namespace rk::game {
namespace {

namespace fs = std::filesystem;

// Runs the save tool inside the test process, with string streams in place of standard input,
// output and error. Tool() passes arguments and input text to RunSaveTool and returns the exit
// code with both outputs, so one run's JSON can be fed straight into the next. The fixture
// supplies a scratch folder for the files being written, while the reference files are only read.
// The expected exit codes are 0 for success, 2 for bad arguments, bad input or a damaged file, and
// 1 for a file that isn't there.
struct ToolRun {
  int code;
  std::string out, err;
};

ToolRun Tool(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  int code = RunSaveTool(args, in, out, err);
  return {code, out.str(), err.str()};
}

class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests in one process share this name and use the folder in turn; TearDown removes it between
    // them.
    dir_ = fs::temp_directory_path() / ("rocket-savetool-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(SaveToolTest, ShowPrintsTheMembersInRecordOrder) {
  ToolRun r = Tool({"show", testing::FixturePath("played.dat")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out), testing::FixtureJson("played.json"));
  // Parsing sorts the members by name, so the comparison above can't see their order; only the
  // printed text shows it.
  EXPECT_LT(r.out.find("\"levelsAvailable\""), r.out.find("\"qualityLevelHistory\""));
  // 0.1 must print as the shortest text of a 32-bit float, not as 0.10000000149011612, and the
  // list stays on one line.
  EXPECT_NE(r.out.find("\"bestTime\": [94.5,123.9,0.1,9999.0]"), std::string::npos);
}

TEST_F(SaveToolTest, WriteThenShowRoundTripsAndNewWritesTheNewGame) {
  std::string json = Tool({"show", testing::FixturePath("played.dat")}).out;
  ASSERT_EQ(Tool({"write", Path("edited.dat")}, json).code, 0);
  EXPECT_EQ(Tool({"show", Path("edited.dat")}).out, json);

  ASSERT_EQ(Tool({"new", Path("fresh.dat")}).code, 0);
  EXPECT_EQ(testing::ReadBytes(Path("fresh.dat")), testing::FixtureBytes("new-game.dat"));
}

// Whatever `show` prints, `write` accepts and turns back into the same values: the extremes of
// the float range, the smallest subnormal, infinities and NaN (which JSON has no number for).
TEST_F(SaveToolTest, ShowOutputOfEdgeFloatsIsAcceptedBackUnchanged) {
  Save save = SaveFile::ReadFrom(testing::FixturePath("played.dat"));
  save.bestTime = {
      std::numeric_limits<float>::max(),        std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::denorm_min(), -0.0f,
      std::numeric_limits<float>::infinity(),   -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN()};
  // Gives each of the seven times a level, so the two lists keep the same length.
  save.levelsCompleted.assign(save.bestTime.size(), "A01");
  std::string failure;
  std::vector<uint8_t> bytes = SaveFile::Encode(save, &failure);
  std::ofstream(Path("edges.dat"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  ToolRun shown = Tool({"show", Path("edges.dat")});
  ASSERT_EQ(shown.code, 0) << shown.err;
  ToolRun written = Tool({"write", Path("again.dat")}, shown.out);
  ASSERT_EQ(written.code, 0) << written.err;
  // Bytes are compared because float == fails on NaN and treats -0.0 and 0.0 as equal, which would
  // hide a lost sign.
  EXPECT_EQ(testing::ReadBytes(Path("again.dat")), bytes);
}

// The writer refuses a state whose file the reader would refuse as too large.
TEST_F(SaveToolTest, WriteRefusesWhatTheReaderWouldRefuse) {
  nlohmann::json state = testing::FixtureJson("played.json");
  // This one text already fills the limit, so the rest of the stream around it pushes the file
  // over.
  state["lastCompletedLevel"] = std::string(SaveFile::kMaxFileSize, 'x');
  ToolRun r = Tool({"write", Path("big.dat")}, state.dump());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("more than the"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(Path("big.dat")));
}

TEST_F(SaveToolTest, BadInputIsExitCode2AndWritesNothing) {
  nlohmann::json good = testing::FixtureJson("played.json");
  nlohmann::json missing = good, mistyped = good, wrongElement = good, unknown = good;
  missing.erase("debugMode");
  mistyped["creditCurrent"] = "lots";
  wrongElement["levelsAvailable"][1] = 7;
  unknown["cheatMode"] = true;
  nlohmann::json huge = good;
  // Fits a JSON double but lies far above the largest float, about 3.4e38.
  huge["bestTime"][0] = 1e300;
  const std::pair<std::string, std::string> cases[] = {
      {"{ not json", "not valid JSON"},
      {missing.dump(), "debugMode is missing"},
      {mistyped.dump(), "creditCurrent: expected a whole number"},
      {wrongElement.dump(), "levelsAvailable[1]: expected a text"},
      {unknown.dump(), "unknown member cheatMode"},
      {huge.dump(), "bestTime[0]: expected a 32-bit number"},
  };
  // The cases share one output path, so the file must be absent after each of them.
  for (const auto& [input, message] : cases) {
    ToolRun r = Tool({"write", Path("out.dat")}, input);
    EXPECT_EQ(r.code, 2) << message;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Path("out.dat")));
  }
  EXPECT_EQ(Tool({"show"}).code, 2);
  EXPECT_EQ(Tool({"frobnicate", "x"}).code, 2);
  EXPECT_EQ(Tool({"show", Path("absent.dat")}).code, 1);
  std::vector<uint8_t> cut = testing::FixtureBytes("new-game.dat");
  // The first 100 bytes end before the stream does, so the error must say at which byte reading
  // failed.
  cut.resize(100);
  std::ofstream(Path("cut.dat"), std::ios::binary)
      .write(reinterpret_cast<const char*>(cut.data()), 100);
  ToolRun damaged = Tool({"show", Path("cut.dat")});
  EXPECT_EQ(damaged.code, 2);
  EXPECT_NE(damaged.err.find("at byte"), std::string::npos) << damaged.err;
}

}  // namespace
}  // namespace rk::game
