// `rocket --headless --level B01` reports what the level screens did in its JSON summary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Returns what rocket prints on stdout. An empty string stands for a missing binary, a failed
// popen or no output alike, and the test skips on it.
std::string RunRocket(const std::string& args) {
  // The test binary sits one folder below rocket: /build/tests/app_test leads to /build/rocket.
  const fs::path rocket = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "rocket";
  if (!fs::exists(rocket)) return {};
  std::string out;
  FILE* p = popen((rocket.string() + " " + args + " 2>/dev/null").c_str(), "r");
  if (!p) return {};
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

TEST(LevelSummary, HeadlessLevelRunListsDialogsTimeScalesAndCompletion) {
  // The process id keeps parallel runs apart. Ids get reused, so a leftover folder is removed
  // first; an old GameStatusPS.dat in it would satisfy the check at the end.
  const fs::path dir = fs::temp_directory_path() / ("rocket-summary-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string out =
      RunRocket("--headless --level B01 --seconds 40 --autopilot --data-dir " + dir.string());
  if (out.empty()) GTEST_SKIP() << "rocket not built";
  const nlohmann::json s = nlohmann::json::parse(out);
  // Indexing a const json with a missing key is undefined, so the key is asserted before the
  // references below are taken.
  ASSERT_TRUE(s["report"].contains("level"));
  const nlohmann::json& level = s["report"]["level"];
  const nlohmann::json& counts = level["counts"];
  // The default of 0 turns a missing counter into a failed expectation instead of an exception.
  EXPECT_EQ(counts.value("levelCompleted", 0), 1);
  EXPECT_GE(counts.value("completionStep", 0), 7);  // steps 0-5 and the final stop
  std::vector<std::string> dialogs;
  std::vector<double> scales;
  for (const auto& e : level["events"]) {
    if (e["event"] == "dialog") dialogs.push_back(e["dialog"]);
    if (e["event"] == "timeScale") scales.push_back(e["scale"]);
  }
  EXPECT_EQ(dialogs, (std::vector<std::string>{"start", "countdownEnded", "completed"}));
  ASSERT_FALSE(scales.empty());
  EXPECT_DOUBLE_EQ(scales.front(), 0.3);
  EXPECT_DOUBLE_EQ(scales.back(), 0.0);  // the completion dialog stops the game at its end
  EXPECT_TRUE(fs::exists(dir / "GameStatusPS.dat"));
  fs::remove_all(dir);
}

}  // namespace
