// The rocket executable end to end: headless run with a JSON summary, usage errors.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// The executable sits next to the tests folder of the build tree.
std::filesystem::path RocketPath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "rocket";
}

struct RunResult {
  int exitCode = -1;
  std::string out;
};

RunResult RunRocket(const std::string& args) {
  RunResult r;
  std::string cmd = RocketPath().string() + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class RocketCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(RocketPath())) GTEST_SKIP() << "rocket not built";
  }
};

TEST_F(RocketCli, HeadlessRunPrintsASummaryAndExitsZero) {
  RunResult r = RunRocket("--headless --level sandbox --seconds 5 --seed 7");
  ASSERT_EQ(r.exitCode, 0);
  nlohmann::json s = nlohmann::json::parse(r.out);
  EXPECT_EQ(s["status"], "ok");
  EXPECT_EQ(s["seed"], 7);
  EXPECT_EQ(s["frames"], 300);
  EXPECT_NEAR(s["gameSeconds"].get<double>(), 5.0, 1e-3);
  EXPECT_GT(s["counters"]["spawned"].get<int>(), 0);
}

TEST_F(RocketCli, DefaultStartRunsHeadlessForFiveSeconds) {
  RunResult r = RunRocket("--headless --seconds 5");
  ASSERT_EQ(r.exitCode, 0);
  nlohmann::json s = nlohmann::json::parse(r.out);
  EXPECT_EQ(s["status"], "ok");
  EXPECT_EQ(s["frames"], 300);
}

TEST_F(RocketCli, SameSeedGivesTheSameRun) {
  RunResult a = RunRocket("--headless --level sandbox --frames 120 --seed 3");
  RunResult b = RunRocket("--headless --level sandbox --frames 120 --seed 3");
  ASSERT_EQ(a.exitCode, 0);
  // Everything but the wall-clock frame costs.
  auto played = [](const std::string& out) {
    nlohmann::json s = nlohmann::json::parse(out);
    for (const char* k : {"frameCostP50Ms", "frameCostP99Ms", "frameCostWorstMs"}) s.erase(k);
    return s;
  };
  EXPECT_EQ(played(a.out), played(b.out));
}

TEST_F(RocketCli, FrameCostPercentilesAndTheFrameTimesFile) {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("rocket-frame-times-" + std::to_string(getpid())))
          .string();
  RunResult r = RunRocket("--headless --level sandbox --frames 90 --frame-times " + file);
  ASSERT_EQ(r.exitCode, 0);
  nlohmann::json s = nlohmann::json::parse(r.out);
  const double p50 = s["frameCostP50Ms"], p99 = s["frameCostP99Ms"], worst = s["frameCostWorstMs"];
  EXPECT_GT(p50, 0.0);
  EXPECT_LE(p50, p99);
  EXPECT_LE(p99, worst);
  std::ifstream in(file);
  std::vector<double> costs;
  for (double ms; in >> ms;) costs.push_back(ms);
  std::filesystem::remove(file);
  ASSERT_EQ(costs.size(), 90u);  // one line per frame
  EXPECT_NEAR(*std::max_element(costs.begin(), costs.end()), worst, 1e-3);
  EXPECT_EQ(s["frameClock"], "wall");
  // A file that cannot be written fails the run.
  EXPECT_EQ(RunRocket("--headless --frames 2 --frame-times /nonexistent-dir/times").exitCode, 1);

  // Measured in the thread's CPU time instead: the same figures, named by their clock.
  r = RunRocket("--headless --level sandbox --frames 30 --frame-clock cpu");
  ASSERT_EQ(r.exitCode, 0);
  s = nlohmann::json::parse(r.out);
  EXPECT_EQ(s["frameClock"], "cpu");
  EXPECT_GT(s["frameCostP50Ms"].get<double>(), 0.0);
  EXPECT_LE(s["frameCostP50Ms"].get<double>(), s["frameCostWorstMs"].get<double>());
}

TEST_F(RocketCli, BadArgumentsPrintUsageAndExitTwo) {
  for (const char* args : {"--bogus",
                           "--seconds",
                           "--seconds abc",
                           "--seed -1",
                           "--frames 1.5",
                           "--headless --seconds 1 --frames 2",
                           "save",
                           "save delete x",
                           "--size 1280",
                           "--size 10x10",
                           "--size 99999x720",
                           "--size wide",
                           "--press",
                           "--headless --press Play@x",
                           "--press Play",
                           "--headless --seconds inf",
                           "--headless --seconds 1e300",
                           "--headless --seconds nan",
                           "--headless --seconds -1",
                           "--settings",
                           "--frame-times",
                           "--frame-clock",
                           "--frame-clock gpu",
                           "--renderer vulkan",
                           "--ads",
                           "--ads sometimes"}) {
    EXPECT_EQ(RunRocket(args).exitCode, 2) << args;
  }
}

// A screenshot renders offscreen at the asked size (4:3 here) and writes a PNG of that size.
TEST_F(RocketCli, ScreenshotHasTheAskedSize) {
  const std::string png =
      ::testing::TempDir() + "rocket-size-test-" + std::to_string(getpid()) + ".png";
  std::remove(png.c_str());
  RunResult r = RunRocket("--screenshot " + png + " --level sandbox --frames 2 --size 960x720");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const nlohmann::json s = nlohmann::json::parse(r.out);
  EXPECT_EQ(s["width"], 960);
  EXPECT_EQ(s["height"], 720);
  FILE* f = std::fopen(png.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char header[24] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
  std::fclose(f);
  // PNG signature, then the IHDR chunk with the big-endian width and height.
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], 960);
  EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], 720);
  std::remove(png.c_str());
}

// --press drives the menu through its buttons; the summary lists what is on screen; a name
// that is no active button at its time fails the run with a message naming it.
TEST_F(RocketCli, PressesButtonsAndReportsTheUi) {
  RunResult ok = RunRocket("--headless --seconds 2 --press A01");
  ASSERT_EQ(ok.exitCode, 0) << ok.out;
  const nlohmann::json s = nlohmann::json::parse(ok.out);
  EXPECT_EQ(s["presses"], 1);
  const nlohmann::json& ui = s["report"]["ui"];
  ASSERT_TRUE(ui["texts"].is_array());
  EXPECT_FALSE(ui["texts"].empty());
  for (const auto& t : ui["texts"]) EXPECT_TRUE(t["object"].is_string() && t["text"].is_string());
  EXPECT_TRUE(ui["buttons"].is_array());

  const std::string err =
      ::testing::TempDir() + "rocket-press-err-" + std::to_string(getpid()) + ".txt";
  const std::string cmd = RocketPath().string() +
                          " --headless --press A01@0.2 --press NoSuchButton@1 >/dev/null 2>" + err;
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  std::string text;
  if (FILE* f = std::fopen(err.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  EXPECT_NE(text.find("rocket: --press: no active button named \"NoSuchButton\""),
            std::string::npos)
      << text;
  std::remove(err.c_str());
}

// --settings names the settings file: the panel's changes land in it, and a damaged one is
// kept aside while the run goes on with defaults.
TEST_F(RocketCli, SettingsFileIsTheOneNamedOnTheCommandLine) {
  const std::filesystem::path file =
      ::testing::TempDir() + "rocket-cli-settings-" + std::to_string(getpid()) + ".json";
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + ".bad");
  RunResult r =
      RunRocket("--headless --seconds 3 --settings " + file.string() +
                " --press SettingsButton@0.5 --press TabSound@1 --press MasterVolumeDown@1.5");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ifstream in(file);
  nlohmann::json saved = nlohmann::json::parse(in);
  EXPECT_EQ(saved["volume"]["master"], 90);

  std::ofstream(file) << "not json";
  EXPECT_EQ(RunRocket("--headless --frames 5 --settings " + file.string()).exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".bad"));
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + ".bad");
}

// Leaving a level headless with the simulated advertisements: the placeholder screen is what
// report.ui shows and its close button is pressable; with simulated ads switched off in the
// settings file (or --ads none) the home button goes straight to the main menu.
TEST_F(RocketCli, TheAdvertisementScreenIsReachableHeadless) {
  const std::string leave = "--headless --level A01 --press PauseButton@4 --press HomeButton@4.5";
  RunResult shown = RunRocket(leave + " --seconds 6");
  ASSERT_EQ(shown.exitCode, 0) << shown.out;
  const nlohmann::json s = nlohmann::json::parse(shown.out);
  EXPECT_EQ(s["scene"], "A01");
  EXPECT_EQ(s["report"]["ui"]["buttons"], nlohmann::json::array({"AdCloseButton"}));
  EXPECT_EQ(s["report"]["ui"]["texts"][0]["text"], "Advertisement");

  RunResult closed = RunRocket(leave + " --press AdCloseButton@5 --seconds 6");
  ASSERT_EQ(closed.exitCode, 0) << closed.out;
  EXPECT_EQ(nlohmann::json::parse(closed.out)["scene"], "Main Menu");

  const std::filesystem::path file =
      ::testing::TempDir() + "rocket-cli-no-ads-" + std::to_string(getpid()) + ".json";
  std::ofstream(file) << R"({"simulatedAds": false})";
  for (const std::string& extra : {" --settings " + file.string(), std::string(" --ads none")}) {
    RunResult direct = RunRocket(leave + " --seconds 6" + extra);
    ASSERT_EQ(direct.exitCode, 0) << direct.out;
    EXPECT_EQ(nlohmann::json::parse(direct.out)["scene"], "Main Menu") << extra;
  }
  std::filesystem::remove(file);
}

TEST_F(RocketCli, MissingSceneFailsWithExitOne) {
  EXPECT_EQ(RunRocket("--headless --level NoSuchScene --frames 1").exitCode, 1);
}

}  // namespace
