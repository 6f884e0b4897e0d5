/*
 * Builds the starting record from a default-constructed Save; members not assigned here, such as
 * levelsCompleted and timePlayedCurrent, stay empty or zero.
 */
#include "game/state/NewGameSave.h"

namespace rk::game {

Save NewGameSave() {
  Save s;
  s.levelsAvailable = {"A01"};
  // Runs parallel to levelsAvailable, so one level needs one entry.
  s.failedAttempts = {0};
  s.currentLevelsMax = 3;
  // One owned, equipped starting item per category; item n is entry n - 1.
  s.primaryWeaponBools = {true, false, false, false, false};
  s.secondaryWeaponBools = {true, false, false, false};
  s.armorBools = s.propulsionBools = s.shieldBools = s.assistantBools =
      s.specialWeaponBools = {true, false, false};
  // Item numbers count from 1, so 1 selects entry 0, the owned one.
  s.primaryWeaponCurrent = s.secondaryWeaponCurrent = s.armorCurrent = s.propulsionCurrent =
      s.shieldCurrent = s.assistantCurrent = s.specialWeaponCurrent = 1;
  s.forceHiddenJoystick = s.showTooltipUpgrades = s.showTooltipAds = s.soundBool = s.vibrateBool =
      s.joystickBool = s.aimBool = s.qualityBool = s.adBool = s.showTooltipLevels =
          s.showTooltipHeader = true;
  s.creditCurrent = 0;
  s.debugMode = false;
  s.qualityLevel = 4;
  // The length equals kLevelStatisticsLength, so RepairSave has nothing to pad here.
  s.averageFPS = s.fps_1 = s.fps_10 = s.fps_50 = s.averageObjects = std::vector<int32_t>(100, 0);
  return s;
}

}  // namespace rk::game
