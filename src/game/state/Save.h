// The record written to the save file: the persistent fields of the game state, in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rk::game {

// Plain value type whose member names double as keys in the NRBF and JSON forms. The serialisers
// walk RK_SAVE_MEMBERS, not this struct, so a member added, renamed or moved here needs the same
// change there.
struct Save {
  std::vector<std::string> levelsAvailable;
  std::vector<std::string> levelsCompleted;
  std::string lastCompletedLevel;
  int32_t currentLevelsMax = 0;
  // Parallel to levelsCompleted; RepairSave restores equal lengths.
  std::vector<float> bestTime;
  // Parallel to levelsAvailable, one counter per level.
  std::vector<int32_t> failedAttempts;
  // One ownership flag per item. The matching current number counts from 1, so armorCurrent 2
  // means armorBools[1]; the other categories pair up alike.
  std::vector<bool> armorBools;
  int32_t armorCurrent = 0;
  std::vector<bool> propulsionBools;
  int32_t propulsionCurrent = 0;
  std::vector<bool> primaryWeaponBools;
  int32_t primaryWeaponCurrent = 0;
  std::vector<bool> secondaryWeaponBools;
  int32_t secondaryWeaponCurrent = 0;
  std::vector<bool> shieldBools;
  int32_t shieldCurrent = 0;
  std::vector<bool> assistantBools;
  int32_t assistantCurrent = 0;
  std::vector<bool> specialWeaponBools;
  int32_t specialWeaponCurrent = 0;
  int32_t creditCurrent = 0;
  int32_t timePlayedCurrent = 0;
  bool soundBool = false;
  bool vibrateBool = false;
  bool joystickBool = false;
  bool aimBool = false;
  bool qualityBool = false;
  bool adBool = false;
  bool showTooltipLevels = false;
  bool showTooltipHeader = false;
  bool showTooltipUpgrades = false;
  bool showTooltipAds = false;
  bool forceHiddenJoystick = false;
  std::vector<bool> levelBonusBools;
  bool debugMode = false;
  std::vector<int32_t> averageFPS;
  std::vector<int32_t> fps_1;
  std::vector<int32_t> fps_10;
  std::vector<int32_t> fps_50;
  std::vector<int32_t> averageObjects;
  // RepairSave clamps this to 0..5.
  int32_t qualityLevel = 0;
  std::vector<int32_t> qualityLevelHistory;

  // Compares member by member, so a NaN in bestTime makes a record unequal even to itself.
  bool operator==(const Save&) const = default;
};

}  // namespace rk::game
