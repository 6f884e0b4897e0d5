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
  EXPECT_EQ(s.primaryWeaponCurrent, 4);  // a valid item stays
  EXPECT_EQ(s.shieldBools, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(s.shieldCurrent, 1);
  EXPECT_EQ(s.armorCurrent, 1);
  EXPECT_EQ(s.fps_10.size(), 100u);
  EXPECT_EQ(s.qualityLevel, 5);
  EXPECT_EQ(log.size(), 10u);
  for (const auto& line : log) EXPECT_EQ(line.rfind("Save repair: ", 0), 0u) << line;
}

}  // namespace
}  // namespace rk::game
