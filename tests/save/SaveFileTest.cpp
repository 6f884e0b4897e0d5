// The save file on disk: crash-safe replacement and damaged files kept aside.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "SaveTestFiles.h"
#include "game/state/NewGameSave.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveFile.h"

namespace rk::game {
namespace {

namespace fs = std::filesystem;

// Exercises SaveFile on a real folder: what a write leaves there, and what a load does with a
// missing or damaged file. SetUp gives each test an empty directory, File() builds a SaveFile on
// it whose log lines land in log_, and the tests compare log_, Entries() and raw file contents
// with what they expect. WriteRaw and ReadRaw go round SaveFile, so a test can plant files and
// check bytes without relying on the code under test.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("rocket-save-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run can leave a folder behind and process ids are reused; Entries() would list the
    // old files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The callback holds the fixture's this, so the returned SaveFile must not outlive the test.
  // Every SaveFile made here appends to the same log_.
  SaveFile File() {
    return SaveFile(dir_, [this](const std::string& line) { log_.push_back(line); });
  }
  void WriteRaw(const fs::path& p, const std::string& content) {
    // The unnamed stream closes at the end of the statement, so the content is complete before a
    // SaveFile looks at it.
    std::ofstream(p, std::ios::binary) << content;
  }
  // The names in the directory, sorted.
  std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    // directory_iterator gives no fixed order, and the tests compare with exact lists.
    std::sort(names.begin(), names.end());
    return names;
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
  // Loading a missing file logs nothing: the single line counted below comes from the write.
  EXPECT_EQ(file.Load().status, SaveFile::LoadStatus::kMissing);
  ASSERT_TRUE(file.Write(Played()));
  EXPECT_EQ(file.FullName(), (dir_ / "GameStatusPS.dat").string());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "Game Saved to " + file.FullName());
  EXPECT_EQ(Entries(), (std::vector<std::string>{"GameStatusPS.dat"}));
  SaveFile::LoadResult loaded = file.Load();
  EXPECT_EQ(loaded.status, SaveFile::LoadStatus::kLoaded);
  EXPECT_TRUE(loaded.save == Played());
}

TEST_F(SaveFileTest, FailedWriteLeavesWhatWasThere) {
  // The final rename fails where a non-empty directory stands in the save's place.
  fs::create_directories(dir_ / "GameStatusPS.dat" / "inside");
  SaveFile file = File();
  EXPECT_FALSE(file.Write(NewGameSave()));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("the previous save is kept"), std::string::npos) << log_[0];
  EXPECT_TRUE(fs::is_directory(dir_ / "GameStatusPS.dat" / "inside"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"GameStatusPS.dat"}));  // no temporary left
}

// A stale temporary file, or a symbolic link planted under the old temporary name, is neither
// truncated nor written through.
TEST_F(SaveFileTest, LeftoverTemporaryFilesAndLinksAreNeverWrittenThrough) {
  const fs::path victim = dir_ / "victim.txt";
  WriteRaw(victim, "precious");
  fs::create_symlink(victim, dir_ / "GameStatusPS.dat.tmp");
  WriteRaw(dir_ / "GameStatusPS.dat.tmp.1.2", "half a save");
  SaveFile file = File();
  ASSERT_TRUE(file.Write(Played()));
  EXPECT_EQ(ReadRaw(victim), "precious");
  EXPECT_EQ(ReadRaw(dir_ / "GameStatusPS.dat.tmp.1.2"), "half a save");
  EXPECT_TRUE(fs::is_symlink(dir_ / "GameStatusPS.dat.tmp"));
  EXPECT_TRUE(file.Load().save == Played());
}

// Two writers on one folder (two game instances, or the game and `rocket save write`) each
// write their own temporary file: every save read while both write is whole, and none of
// their temporary files is left behind.
TEST_F(SaveFileTest, TwoWritersAtOnceNeverLeaveAPartialSave) {
  const Save played = Played(), fresh = NewGameSave();
  SaveFile file(dir_, [](const std::string&) {});
  ASSERT_TRUE(file.Write(played));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so it never returns into GoogleTest, where its copy of
  // TearDown would delete the folder under the parent.
  if (child == 0) {
    bool ok = true;
    // Write stands left of && so that it still runs after an earlier failure, while ok stays false
    // from then on.
    for (int i = 0; i < 60; ++i) ok = file.Write(fresh) && ok;
    ::_exit(ok ? 0 : 1);
  }
  int whole = 0;
  for (int i = 0; i < 60; ++i) {
    EXPECT_TRUE(file.Write(played));
    SaveFile::LoadResult r = file.Load();
    ASSERT_EQ(r.status, SaveFile::LoadStatus::kLoaded);
    whole += (r.save == played || r.save == fresh) ? 1 : 0;
  }
  int status = 0;
  // Once the child has ended, its last write is over, so Entries() below can't catch a temporary
  // file still in use.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(whole, 60);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"GameStatusPS.dat"}));
}

TEST_F(SaveFileTest, DamagedFileIsKeptAsideWithoutLosingEarlierOnes) {
  SaveFile file = File();
  std::vector<uint8_t> bytes = EncodeSave(Played());
  // Bytes 0 to 499 remain, and the error is expected at the last of them. A change to played.dat
  // or the encoding can move that offset.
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
  // The damaged files have been moved away, so the next load finds nothing instead of reporting
  // the damage again.
  EXPECT_EQ(file.Load().status, SaveFile::LoadStatus::kMissing);
}

TEST_F(SaveFileTest, DamagedFileIsKeptAsideWhenEveryNumberedNameIsTaken) {
  // With the loop below this takes 1000 names: .bad itself and .bad.1 to .bad.999.
  WriteRaw(dir_ / "GameStatusPS.dat.bad", "old 0");
  for (int i = 1; i < 1000; ++i) {
    WriteRaw(dir_ / ("GameStatusPS.dat.bad." + std::to_string(i)), "old");
  }
  WriteRaw(dir_ / "GameStatusPS.dat", "damaged");
  SaveFile::LoadResult r = File().Load();
  EXPECT_EQ(r.status, SaveFile::LoadStatus::kDamaged);
  // The new name is left open. What counts is that the damaged bytes are kept and the first and
  // last taken names still hold their old text.
  ASSERT_FALSE(r.movedTo.empty());
  EXPECT_EQ(ReadRaw(r.movedTo), "damaged");
  EXPECT_EQ(ReadRaw(dir_ / "GameStatusPS.dat.bad"), "old 0");
  EXPECT_EQ(ReadRaw(dir_ / "GameStatusPS.dat.bad.999"), "old");
  EXPECT_FALSE(fs::exists(dir_ / "GameStatusPS.dat"));
}

TEST_F(SaveFileTest, CreatesAMissingDirectory) {
  SaveFile file(dir_ / "new" / "place", [](const std::string&) {});
  ASSERT_TRUE(file.Write(NewGameSave()));
  EXPECT_TRUE(file.Load().save == NewGameSave());
}

}  // namespace
}  // namespace rk::game
