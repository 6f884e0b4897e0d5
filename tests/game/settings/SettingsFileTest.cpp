// The settings file: what is written reads back; a missing file gives defaults; a damaged
// one is kept aside (numbered when earlier ones exist) with a log line; single bad members
// fall back to their defaults or are clamped, each named in the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/settings/SettingsFile.h"

namespace rk::game {
namespace {

namespace fs = std::filesystem;

// Real files in a temporary directory of each test's own are written, loaded and compared. A test
// puts content there through Write or as raw text, and loads it through a newly made SettingsFile,
// so no result can come from an earlier object's memory. The outcome is judged by the load status,
// the settings, the directory's entries and the log lines, which all SettingsFile objects of one
// test add to the same list.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // directories. A leftover directory of the same name is removed before use.
    dir_ = fs::temp_directory_path() /
           ("rocket-settings-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  SettingsFile File() {
    // The log callback captures the fixture, so the returned object must not outlive the test.
    return SettingsFile(SettingsFile::InDirectory(dir_),
                        [this](const std::string& l) { log_.push_back(l); });
  }
  void WriteRaw(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a following Load reads it. Binary mode keeps the bytes as given.
    std::ofstream(SettingsFile::InDirectory(dir_), std::ios::binary) << text;
  }
  bool Logged(const std::string& part) const {
    for (const std::string& l : log_) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

  fs::path dir_;
  std::vector<std::string> log_;
};

TEST_F(SettingsFileTest, WhatIsWrittenReadsBackAndNoTemporaryFileStays) {
  UserSettings s;
  s.masterVolume = 35;
  // Zero must come back as a real value and not be taken for a missing member.
  s.musicVolume = 0;
  s.stickDeadZone = 25;
  s.fullscreen = true;
  s.windowWidth = 1920;
  s.windowHeight = 1080;
  s.vsync = false;
  s.reducedFlashing = true;
  s.simulatedAds = false;
  s.bindings["Fire"] = {{"J", ""}, {"Gamepad A", ""}};
  ASSERT_TRUE(File().Write(s));
  // The single entry is the settings file itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  SettingsFile::LoadResult r = File().Load();
  EXPECT_EQ(r.status, SettingsFile::LoadStatus::kLoaded);
  EXPECT_EQ(r.settings, s);
  EXPECT_TRUE(log_.empty());
}

TEST_F(SettingsFileTest, MissingFileGivesDefaults) {
  SettingsFile::LoadResult r = File().Load();
  EXPECT_EQ(r.status, SettingsFile::LoadStatus::kMissing);
  EXPECT_EQ(r.settings, UserSettings{});
}

TEST_F(SettingsFileTest, DamagedFilesAreKeptAsideInTurnAndDefaultsAreUsed) {
  const std::string name = SettingsFile::InDirectory(dir_).string();
  // The first text breaks off inside an object; the second is valid JSON, but an array where an
  // object is needed.
  const char* damaged[] = {"{\"volume\": {\"master\": 3", "[1, 2]", ""};
  for (int i = 0; i < 3; ++i) {
    WriteRaw(damaged[i]);
    SettingsFile::LoadResult r = File().Load();
    EXPECT_EQ(r.status, SettingsFile::LoadStatus::kDamaged) << damaged[i];
    EXPECT_EQ(r.settings, UserSettings{});
    // The expected names are .bad for i = 0, then .bad.1 and .bad.2, since the files set aside in
    // earlier rounds are still there.
    const std::string aside = name + ".bad" + (i == 0 ? "" : "." + std::to_string(i));
    EXPECT_EQ(r.movedTo, aside);
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_FALSE(fs::exists(name));
  }
  // The first file set aside still holds the first text, so the later rounds did not overwrite it.
  std::ifstream first(name + ".bad");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), damaged[0]);
  EXPECT_TRUE(Logged("Could not read the settings file " + name + " (not valid JSON); kept it as " +
                     name + ".bad and used the default settings"));
}

TEST_F(SettingsFileTest, BadMembersFallBackOneByOne) {
  // Each fault costs only its own member: 250 is clamped to 100, "loud" becomes the default 100,
  // and -5 is clamped to 0. With "display" not an object, the window width stays at 1280. Thrust's
  // numeric keys drop that action alone, while Fire loads even without a gamepad list.
  WriteRaw(R"({"volume": {"master": 250, "effects": "loud", "music": 40},
               "gamepad": {"deadZone": -5},
               "display": "big",
               "reducedFlashing": true,
               "bindings": {"Fire": {"keys": ["J"]}, "Thrust": {"keys": [1, 2]}},
               "fromANewerVersion": 1})");
  SettingsFile::LoadResult r = File().Load();
  ASSERT_EQ(r.status, SettingsFile::LoadStatus::kLoaded);
  EXPECT_EQ(r.settings.masterVolume, 100);
  EXPECT_EQ(r.settings.effectsVolume, 100);
  EXPECT_EQ(r.settings.musicVolume, 40);
  EXPECT_EQ(r.settings.stickDeadZone, 0);
  EXPECT_EQ(r.settings.windowWidth, 1280);
  EXPECT_TRUE(r.settings.reducedFlashing);
  ASSERT_EQ(r.settings.bindings.count("Fire"), 1u);
  EXPECT_EQ(r.settings.bindings["Fire"].keys[0], "J");
  EXPECT_EQ(r.settings.bindings.count("Thrust"), 0u);
  EXPECT_TRUE(Logged("volume.master = 250 is out of range; using 100"));
  EXPECT_TRUE(Logged("volume.effects is not a number; using 100"));
  EXPECT_TRUE(Logged("gamepad.deadZone = -5 is out of range; using 0"));
  EXPECT_TRUE(Logged("display is not an object"));
  EXPECT_TRUE(Logged("bindings.Thrust is not"));
  // Five bad members give exactly five lines, so the unknown member and Fire's missing gamepad
  // list pass without a message.
  EXPECT_EQ(log_.size(), 5u);
}

TEST_F(SettingsFileTest, AFailedWriteIsReportedAndLeavesWhatWasThere) {
  // The final rename fails where a non-empty directory stands in the file's place.
  fs::create_directories(SettingsFile::InDirectory(dir_) / "inside");
  EXPECT_FALSE(File().Write(UserSettings{}));
  EXPECT_TRUE(Logged("Saving the settings failed, the previous file is kept"));
  EXPECT_TRUE(fs::is_directory(SettingsFile::InDirectory(dir_) / "inside"));
  // The one entry left is the blocking directory, so the failed write also removed its temporary
  // file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace rk::game
