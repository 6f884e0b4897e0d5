// The installed game: `cmake --install` puts rocket in <prefix>/bin and its data in
// <prefix>/share/rocket; a moved install still finds its data beside itself; --game-data
// points at another copy, and a damaged copy ends the run with exit code 1 and a message
// naming the file, never an abort.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

fs::path BuildDir() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

struct ShellRun {
  int exitCode = -1;
  std::string out;  // stdout, then stderr
};

ShellRun Shell(const std::string& command) {
  ShellRun r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The JSON summary at the start of a headless run's output (log lines follow on stderr).
nlohmann::json Summary(const std::string& out) {
  const size_t start = out.find("{\n");
  const size_t end = out.find("\n}", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  return nlohmann::json::parse(out.substr(start, end + 2 - start), nullptr, false);
}

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(BuildDir() / "rocket")) GTEST_SKIP() << "rocket not built";
    root_ = fs::temp_directory_path() / ("rocket-install-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(InstallTest, AMovedInstallFindsItsDataBesideItself) {
  const fs::path first = root_ / "first";
  ShellRun install = Shell("cmake --install " + BuildDir().string() + " --prefix " + first.string());
  ASSERT_EQ(install.exitCode, 0) << install.out;
  ASSERT_TRUE(fs::exists(first / "bin" / "rocket"));
  ASSERT_TRUE(fs::exists(first / "share" / "rocket" / "scenes" / "A01.json"));

  const fs::path moved = root_ / "elsewhere" / "rocket-game";
  fs::create_directories(moved.parent_path());
  fs::rename(first, moved);
  ShellRun run = Shell((moved / "bin" / "rocket").string() + " --headless --level A01 --frames 5");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const nlohmann::json s = Summary(run.out);
  EXPECT_EQ(s["scene"], "A01");
  EXPECT_EQ(s["gameData"], fs::weakly_canonical(moved / "share" / "rocket").string());
}

struct Damage {
  const char* file;  // under the data folder; empty content removes it
  std::string content;
  const char* message;  // part of the error on stderr
};

class DamagedDataTest : public InstallTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDataTest, ACopyWithBadDataExitsOneNamingTheFile) {
  const Damage& d = GetParam();
  const fs::path data = root_ / "data";
  fs::copy(ROCKET_DATA_DIR, data, fs::copy_options::recursive);
  if (d.content.empty()) {
    fs::remove(data / d.file);
  } else {
    std::ofstream(data / d.file) << d.content;
  }
  ShellRun run = Shell((BuildDir() / "rocket").string() + " --headless --level A01 --frames 5 " +
                  "--game-data " + data.string());
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find(d.file), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(d.message), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDataTest,
    ::testing::Values(Damage{"quality.json", "{\"levels\": [", "valid JSON"},
                      Damage{"layers.json",
                             "{\"layers\": [\"Default\"], \"ignore\": " + std::string(5000, '[') +
                                 std::string(5000, ']') + "}",
                             "nested at most"},
                      Damage{"levels.json", "", "levels.json"},
                      Damage{"levels.json", "{\"levels\": [90, 1e400]}", "valid JSON"},
                      Damage{"scenes/A01.json",
                             "{\"objects\": [{\"name\": \"A\", \"rotation\": 1e400}]}",
                             "valid JSON"},
                      Damage{"templates/LaunchStage.json", "{\"layer\": 99}", "/layer"}));

// A good copy elsewhere serves as the game's data; a folder without game data is refused.
TEST_F(InstallTest, GameDataPointsAtAnotherCopy) {
  const fs::path data = root_ / "mod";
  fs::copy(ROCKET_DATA_DIR, data, fs::copy_options::recursive);
  ShellRun run = Shell((BuildDir() / "rocket").string() + " --headless --frames 2 --game-data " +
                  data.string());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(Summary(run.out)["gameData"], fs::weakly_canonical(data).string());
  ShellRun none = Shell((BuildDir() / "rocket").string() + " --headless --frames 2 --game-data " +
                   root_.string() + "/nothing");
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.out.find("no game data"), std::string::npos) << none.out;
}

}  // namespace
