// The 42 members of the Save record in record order, as one list that serialisation, JSON,
// the state component's field copies and its registration all walk.
#pragma once

#include "game/state/Save.h"

namespace rk::game {

inline constexpr int kSaveMemberCount = 42;

// X(name) for each member, in record order.
#define RK_SAVE_MEMBERS(X)  \
  X(levelsAvailable)        \
  X(levelsCompleted)        \
  X(lastCompletedLevel)     \
  X(currentLevelsMax)       \
  X(bestTime)               \
  X(failedAttempts)         \
  X(armorBools)             \
  X(armorCurrent)           \
  X(propulsionBools)        \
  X(propulsionCurrent)      \
  X(primaryWeaponBools)     \
  X(primaryWeaponCurrent)   \
  X(secondaryWeaponBools)   \
  X(secondaryWeaponCurrent) \
  X(shieldBools)            \
  X(shieldCurrent)          \
  X(assistantBools)         \
  X(assistantCurrent)       \
  X(specialWeaponBools)     \
  X(specialWeaponCurrent)   \
  X(creditCurrent)          \
  X(timePlayedCurrent)      \
  X(soundBool)              \
  X(vibrateBool)            \
  X(joystickBool)           \
  X(aimBool)                \
  X(qualityBool)            \
  X(adBool)                 \
  X(showTooltipLevels)      \
  X(showTooltipHeader)      \
  X(showTooltipUpgrades)    \
  X(showTooltipAds)         \
  X(forceHiddenJoystick)    \
  X(levelBonusBools)        \
  X(debugMode)              \
  X(averageFPS)             \
  X(fps_1)                  \
  X(fps_10)                 \
  X(fps_50)                 \
  X(averageObjects)         \
  X(qualityLevel)           \
  X(qualityLevelHistory)

// Calls `visit(name, member)` for each member of a Save (or of any type with the same members).
template <class SaveT, class Visit>
void ForEachSaveMember(SaveT& s, Visit&& visit) {
#define RK_VISIT_SAVE_MEMBER(name) visit(#name, s.name);
  RK_SAVE_MEMBERS(RK_VISIT_SAVE_MEMBER)
#undef RK_VISIT_SAVE_MEMBER
}

// Copies every member from one holder of the Save members to another.
template <class From, class To>
void CopySaveMembers(const From& from, To& to) {
#define RK_COPY_SAVE_MEMBER(name) to.name = from.name;
  RK_SAVE_MEMBERS(RK_COPY_SAVE_MEMBER)
#undef RK_COPY_SAVE_MEMBER
}

}  // namespace rk::game
