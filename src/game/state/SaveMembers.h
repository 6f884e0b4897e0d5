// Visits the members of a Save by name in record order: `visit(name, member)` for each of the
// 42 members. Serialisation, JSON and field copies all walk this one list.
#pragma once

#include "game/state/Save.h"

namespace rk::game {

inline constexpr int kSaveMemberCount = 42;

template <class SaveT, class Visit>
void ForEachSaveMember(SaveT& s, Visit&& visit) {
  visit("levelsAvailable", s.levelsAvailable);
  visit("levelsCompleted", s.levelsCompleted);
  visit("lastCompletedLevel", s.lastCompletedLevel);
  visit("currentLevelsMax", s.currentLevelsMax);
  visit("bestTime", s.bestTime);
  visit("failedAttempts", s.failedAttempts);
  visit("armorBools", s.armorBools);
  visit("armorCurrent", s.armorCurrent);
  visit("propulsionBools", s.propulsionBools);
  visit("propulsionCurrent", s.propulsionCurrent);
  visit("primaryWeaponBools", s.primaryWeaponBools);
  visit("primaryWeaponCurrent", s.primaryWeaponCurrent);
  visit("secondaryWeaponBools", s.secondaryWeaponBools);
  visit("secondaryWeaponCurrent", s.secondaryWeaponCurrent);
  visit("shieldBools", s.shieldBools);
  visit("shieldCurrent", s.shieldCurrent);
  visit("assistantBools", s.assistantBools);
  visit("assistantCurrent", s.assistantCurrent);
  visit("specialWeaponBools", s.specialWeaponBools);
  visit("specialWeaponCurrent", s.specialWeaponCurrent);
  visit("creditCurrent", s.creditCurrent);
  visit("timePlayedCurrent", s.timePlayedCurrent);
  visit("soundBool", s.soundBool);
  visit("vibrateBool", s.vibrateBool);
  visit("joystickBool", s.joystickBool);
  visit("aimBool", s.aimBool);
  visit("qualityBool", s.qualityBool);
  visit("adBool", s.adBool);
  visit("showTooltipLevels", s.showTooltipLevels);
  visit("showTooltipHeader", s.showTooltipHeader);
  visit("showTooltipUpgrades", s.showTooltipUpgrades);
  visit("showTooltipAds", s.showTooltipAds);
  visit("forceHiddenJoystick", s.forceHiddenJoystick);
  visit("levelBonusBools", s.levelBonusBools);
  visit("debugMode", s.debugMode);
  visit("averageFPS", s.averageFPS);
  visit("fps_1", s.fps_1);
  visit("fps_10", s.fps_10);
  visit("fps_50", s.fps_50);
  visit("averageObjects", s.averageObjects);
  visit("qualityLevel", s.qualityLevel);
  visit("qualityLevelHistory", s.qualityLevelHistory);
}

}  // namespace rk::game
