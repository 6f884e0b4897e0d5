// The save file on disk: crash-safe replacement and damaged files kept aside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SaveTestFiles.h"
#include "game/state/NewGameSave.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveFile.h"

namespace rk::game {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("rocket-save-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  SaveFile File() {
    return SaveFile(dir_, [this](const std::string& line) { log_.push_back(line); });
  }
  void WriteRaw(const fs::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
  }
  std::string ReadRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
  std::vector<std::string> log_;
};

Save Played() {
  return DecodeSave(testing::FixtureBytes("played.dat"));
}

TEST_F(SaveFileTest, WritesAndReadsBack) {
  SaveFile file = File();
  EXPECT_EQ(file.Load().status, SaveFile::LoadStatus::kMissing);
  ASSERT_TRUE(file.Write(Played()));
  EXPECT_EQ(file.FullName(), (dir_ / "GameStatusPS.dat").string());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "Game Saved to " + file.FullName());
  EXPECT_FALSE(fs::exists(dir_ / "GameStatusPS.dat.tmp"));
  SaveFile::LoadResult loaded = file.Load();
  EXPECT_EQ(loaded.status, SaveFile::LoadStatus::kLoaded);
  EXPECT_TRUE(loaded.save == Played());
}

TEST_F(SaveFileTest, FailedWriteKeepsTheOldFile) {
  SaveFile file = File();
  ASSERT_TRUE(file.Write(Played()));
  std::string before = ReadRaw(dir_ / "GameStatusPS.dat");
  // The temporary file cannot be created where a directory stands in its way.
  fs::create_directory(dir_ / "GameStatusPS.dat.tmp");
  log_.clear();
  EXPECT_FALSE(file.Write(NewGameSave()));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("the previous save is kept"), std::string::npos) << log_[0];
  EXPECT_EQ(ReadRaw(dir_ / "GameStatusPS.dat"), before);
  EXPECT_TRUE(file.Load().save == Played());
}

TEST_F(SaveFileTest, LeftoverTemporaryFileFromACrashIsHarmless) {
  SaveFile file = File();
  WriteRaw(dir_ / "GameStatusPS.dat.tmp", "half a save");
  ASSERT_TRUE(file.Write(Played()));
  EXPECT_TRUE(file.Load().save == Played());
}

TEST_F(SaveFileTest, DamagedFileIsKeptAsideWithoutLosingEarlierOnes) {
  SaveFile file = File();
  std::vector<uint8_t> bytes = EncodeSave(Played());
  std::string truncated(bytes.begin(), bytes.begin() + 500);
  WriteRaw(dir_ / "GameStatusPS.dat", truncated);
  SaveFile::LoadResult first = file.Load();
  EXPECT_EQ(first.status, SaveFile::LoadStatus::kDamaged);
  EXPECT_NE(first.error.find("at byte 499: string length"), std::string::npos) << first.error;
  EXPECT_EQ(first.movedTo, (dir_ / "GameStatusPS.dat.bad").string());
  EXPECT_FALSE(fs::exists(dir_ / "GameStatusPS.dat"));
  EXPECT_EQ(ReadRaw(dir_ / "GameStatusPS.dat.bad"), truncated);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("kept it as " + first.movedTo), std::string::npos) << log_[0];

  WriteRaw(dir_ / "GameStatusPS.dat", "not a save at all");
  SaveFile::LoadResult second = file.Load();
  EXPECT_EQ(second.movedTo, (dir_ / "GameStatusPS.dat.bad.1").string());
  EXPECT_EQ(ReadRaw(dir_ / "GameStatusPS.dat.bad"), truncated);
  EXPECT_EQ(file.Load().status, SaveFile::LoadStatus::kMissing);
}

TEST_F(SaveFileTest, CreatesAMissingDirectory) {
  SaveFile file(dir_ / "new" / "place", [](const std::string&) {});
  ASSERT_TRUE(file.Write(NewGameSave()));
  EXPECT_TRUE(file.Load().save == NewGameSave());
}

}  // namespace
}  // namespace rk::game
