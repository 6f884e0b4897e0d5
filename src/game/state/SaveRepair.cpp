/*
 * Changes a Save in place until its list lengths, item numbers and quality level fit what the game
 * indexes by, and collects one log line per change. The equipment categories are independent of
 * one another and come first. The level lists follow in a fixed order, since the length of one
 * decides the length of the next. Running the repair again on its own result changes nothing and
 * returns an empty log.
 */
#include "game/state/SaveRepair.h"

#include <algorithm>

namespace rk::game {
namespace {

// Only lengthens a list, and existing entries keep their values: a primaryWeaponBools of 3 entries
// gets two false ones appended to reach 5.
template <class T>
void PadTo(std::vector<T>& list, size_t length, T filler, const char* name,
           std::vector<std::string>& log) {
  if (list.size() >= length) return;
  // Logged before the resize so that the message gives the old length.
  log.push_back(std::string("Save repair: ") + name + " had " + std::to_string(list.size()) +
                " entries, padded to " + std::to_string(length));
  list.resize(length, filler);
}

// The order of steps matters. Padding makes owned[0] exist, since each caller passes at least 3
// items; marking it owned makes item 1 a valid fallback; only then is `current` checked. With
// owned {true, false, false}, a current of 3 is in range but not owned and becomes 1, while 0 is
// not an item and also becomes 1.
void RepairCategory(std::vector<bool>& owned, int32_t& current, size_t items, const char* name,
                    const char* currentName, std::vector<std::string>& log) {
  PadTo(owned, items, false, name, log);
  if (!owned[0]) {
    log.push_back(std::string("Save repair: ") + name + " did not own the starting item");
    owned[0] = true;
  }
  // Testing for less than 1 first keeps a negative number from reaching the cast to size_t, where
  // it would turn huge. The upper bound is the real list size, so in a longer list the additional
  // owned items stay selectable.
  if (current < 1 || static_cast<size_t>(current) > owned.size()) {
    log.push_back(std::string("Save repair: ") + currentName + " " + std::to_string(current) +
                  " is not an item, reset to 1");
    current = 1;
  } else if (!owned[static_cast<size_t>(current) - 1]) {
    log.push_back(std::string("Save repair: ") + currentName + " " + std::to_string(current) +
                  " is not owned, reset to 1");
    current = 1;
  }
}

// A list that runs parallel to another has exactly one entry per entry of its partner: the
// missing ones get the filler, the surplus ones (which belong to no level) are dropped.
template <class T>
void MatchLength(std::vector<T>& list, size_t length, T filler, const char* name,
                 std::vector<std::string>& log) {
  PadTo(list, length, filler, name, log);
  // After the padding the list is at least `length` long, so only a surplus is left to handle.
  if (list.size() <= length) return;
  log.push_back(std::string("Save repair: ") + name + " had " + std::to_string(list.size()) +
                " entries, cut to " + std::to_string(length));
  list.resize(length);
}

// Every completed level is an available one: a completed level missing from levelsAvailable
// is added to it (level names are never removed from either list).
void MakeCompletedAvailable(Save& s, std::vector<std::string>& log) {
  // The search also sees names appended in earlier rounds, so a level listed twice in
  // levelsCompleted is added once. The loop runs over levelsCompleted and appends to the other
  // list, which keeps its iterators valid.
  for (const std::string& name : s.levelsCompleted) {
    if (std::find(s.levelsAvailable.begin(), s.levelsAvailable.end(), name) !=
        s.levelsAvailable.end()) {
      continue;
    }
    log.push_back("Save repair: completed level " + name +
                  " was not available, added to levelsAvailable");
    s.levelsAvailable.push_back(name);
  }
}

}  // namespace

std::vector<std::string> RepairSave(Save& s) {
  std::vector<std::string> log;
  RepairCategory(s.armorBools, s.armorCurrent, kOtherCategoryItems, "armorBools", "armorCurrent",
                 log);
  RepairCategory(s.propulsionBools, s.propulsionCurrent, kOtherCategoryItems, "propulsionBools",
                 "propulsionCurrent", log);
  RepairCategory(s.primaryWeaponBools, s.primaryWeaponCurrent, kPrimaryWeaponItems,
                 "primaryWeaponBools", "primaryWeaponCurrent", log);
  RepairCategory(s.secondaryWeaponBools, s.secondaryWeaponCurrent, kSecondaryWeaponItems,
                 "secondaryWeaponBools", "secondaryWeaponCurrent", log);
  RepairCategory(s.shieldBools, s.shieldCurrent, kOtherCategoryItems, "shieldBools",
                 "shieldCurrent", log);
  RepairCategory(s.assistantBools, s.assistantCurrent, kOtherCategoryItems, "assistantBools",
                 "assistantCurrent", log);
  RepairCategory(s.specialWeaponBools, s.specialWeaponCurrent, kOtherCategoryItems,
                 "specialWeaponBools", "specialWeaponCurrent", log);
  // Must come before failedAttempts is matched: with one available level and a different one
  // completed, levelsAvailable grows to 2, and failedAttempts is then brought to 2 as well.
  MakeCompletedAvailable(s, log);
  MatchLength(s.failedAttempts, s.levelsAvailable.size(), 0, "failedAttempts", log);
  MatchLength(s.bestTime, s.levelsCompleted.size(), 9999.0f, "bestTime", log);
  // The statistics lists are padded but not cut, so entries beyond 100 survive.
  PadTo(s.averageFPS, kLevelStatisticsLength, 0, "averageFPS", log);
  PadTo(s.fps_1, kLevelStatisticsLength, 0, "fps_1", log);
  PadTo(s.fps_10, kLevelStatisticsLength, 0, "fps_10", log);
  PadTo(s.fps_50, kLevelStatisticsLength, 0, "fps_50", log);
  PadTo(s.averageObjects, kLevelStatisticsLength, 0, "averageObjects", log);
  if (s.qualityLevel < 0 || s.qualityLevel > 5) {
    // For example, 7 becomes 5 and -1 becomes 0.
    int32_t clamped = std::clamp(s.qualityLevel, 0, 5);
    log.push_back("Save repair: qualityLevel " + std::to_string(s.qualityLevel) + " clamped to " +
                  std::to_string(clamped));
    s.qualityLevel = clamped;
  }
  return log;
}

}  // namespace rk::game
