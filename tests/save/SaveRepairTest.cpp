// Loaded saves are brought back within the shape the game indexes by; sound saves are untouched.
#include <gtest/gtest.h>

#include "SaveTestFiles.h"
#include "game/state/NewGameSave.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveRepair.h"

namespace rk::game {
namespace {

TEST(SaveRepair, SoundSavesAreUnchangedIncludingLongerLists) {
  for (Save s : {NewGameSave(), DecodeSave(testing::FixtureBytes("played.dat"))}) {
    Save before = s;
    EXPECT_TRUE(RepairSave(s).empty());
    EXPECT_TRUE(s == before);
  }
}

TEST(SaveRepair, ShortListsArePaddedAndBadItemsReset) {
  Save s = NewGameSave();
  s.levelsAvailable = {"A01", "A02", "A03"};
  s.failedAttempts = {2};
  s.levelsCompleted = {"A01", "A02"};
  s.bestTime = {50.5f};
  s.primaryWeaponBools = {};
  s.primaryWeaponCurrent = 4;
  s.shieldBools = {false, true};
  s.shieldCurrent = 7;
  s.armorCurrent = 0;
  s.fps_10.resize(3);
  s.qualityLevel = 9;
  std::vector<std::string> log = RepairSave(s);
  EXPECT_EQ(s.failedAttempts, (std::vector<int32_t>{2, 0, 0}));
  EXPECT_EQ(s.bestTime, (std::vector<float>{50.5f, 9999.0f}));
  EXPECT_EQ(s.primaryWeaponBools, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(s.primaryWeaponCurrent, 1);  // item 4 is not owned
  EXPECT_EQ(s.shieldBools, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(s.shieldCurrent, 1);
  EXPECT_EQ(s.armorCurrent, 1);
  EXPECT_EQ(s.fps_10.size(), 100u);
  EXPECT_EQ(s.qualityLevel, 5);
  EXPECT_EQ(log.size(), 11u);
  for (const auto& line : log) EXPECT_EQ(line.rfind("Save repair: ", 0), 0u) << line;
}

// The level lists the menu indexes in parallel: a completed level that is not available, or a
// best-time list of another length, would send the level button past the end of a list.
TEST(SaveRepair, LevelListsAreBroughtBackInStep) {
  Save s = NewGameSave();
  s.levelsAvailable = {"A01"};
  s.failedAttempts = {4, 7, 9};
  s.levelsCompleted = {"A01", "A02", "A03"};
  s.bestTime = {30.0f, 40.0f, 50.0f, 60.0f, 70.0f};
  std::vector<std::string> log = RepairSave(s);
  EXPECT_EQ(s.levelsAvailable, (std::vector<std::string>{"A01", "A02", "A03"}));
  EXPECT_EQ(s.failedAttempts, (std::vector<int32_t>{4, 7, 9}));
  EXPECT_EQ(s.bestTime, (std::vector<float>{30.0f, 40.0f, 50.0f}));
  EXPECT_EQ(log.size(), 3u);

  s.failedAttempts = {1, 2, 3, 4};
  RepairSave(s);
  EXPECT_EQ(s.failedAttempts, (std::vector<int32_t>{1, 2, 3}));
}

TEST(SaveRepair, AnItemInUseThatIsNotOwnedFallsBackToTheStartingItem) {
  Save s = NewGameSave();
  s.primaryWeaponCurrent = 3;  // in range, but only item 1 is owned
  s.shieldBools = {true, true, false};
  s.shieldCurrent = 2;  // owned: stays
  std::vector<std::string> log = RepairSave(s);
  EXPECT_EQ(s.primaryWeaponCurrent, 1);
  EXPECT_EQ(s.shieldCurrent, 2);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("primaryWeaponCurrent 3 is not owned"), std::string::npos) << log[0];
}

}  // namespace
}  // namespace rk::game
