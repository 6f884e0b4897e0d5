// Brings a loaded save back within the shape the game indexes by. A file from an older build,
// an edited or a partly damaged file may carry lists shorter than the game expects or an item
// in use outside its list; each would be an out-of-range access at first use. Lists that are
// longer than expected are kept as they are.
#pragma once

#include <string>
#include <vector>

#include "game/state/Save.h"

namespace rk::game {

// Number of items per equipment category and length of the per-level statistics lists.
inline constexpr size_t kPrimaryWeaponItems = 5;
inline constexpr size_t kSecondaryWeaponItems = 4;
inline constexpr size_t kOtherCategoryItems = 3;
inline constexpr size_t kLevelStatisticsLength = 100;

// Pads short lists (ownership lists to their item count with "not owned" and item 1 owned,
// statistics to 100 zeros), adds a completed level missing from `levelsAvailable` to it, gives
// `failedAttempts` exactly one entry per available level (0 when missing) and `bestTime` one per
// completed level (9999 when missing, the value a never-beaten time compares against), resets an
// item in use that is outside its list or not owned to 1 and clamps `qualityLevel` to 0..5.
// Returns one log line per repair; none for a sound save.
std::vector<std::string> RepairSave(Save& save);

}  // namespace rk::game
