/*
 * Holds the shop's table of list prices, whose rows name their save fields by member pointer, and
 * works out what items cost a player who already owns some.
 */
#include "game/menu/UpgradeCatalogue.h"

#include <algorithm>

namespace rk::game {

const UpgradeCategory* UpgradeCategoryNumber(int category) {
  // Built once, on the first call, and kept for the whole run, so the returned pointers stay
  // valid.
  static const UpgradeCategory kCategories[kUpgradeCategories] = {
      {"C1_", {0, 250, 1050, 2550, 5050}, &Save::primaryWeaponBools, &Save::primaryWeaponCurrent},
      {"C2_", {0, 250, 1050, 2550}, &Save::secondaryWeaponBools, &Save::secondaryWeaponCurrent},
      {"C3_", {0, 400, 1200}, &Save::armorBools, &Save::armorCurrent},
      {"C4_", {0, 400, 1200}, &Save::propulsionBools, &Save::propulsionCurrent},
      {"C5_", {0, 1000, 3000}, &Save::shieldBools, &Save::shieldCurrent},
      {"C6_", {0, 1000, 3000}, &Save::assistantBools, &Save::assistantCurrent},
      {"C7_", {0, 1500, 4000}, &Save::specialWeaponBools, &Save::specialWeaponCurrent},
  };
  // Categories count from 1 and rows from 0: category 3 is row 2, while 0 and 8 give null.
  if (category < 1 || category > kUpgradeCategories) return nullptr;
  return &kCategories[category - 1];
}

std::vector<int> UpgradePrices(const std::vector<int>& listPrices, const std::vector<bool>& owned) {
  // With list prices 0, 250 and 1050 and the second item owned, best is 250 and the prices become
  // 0, 0 and 800.
  int best = 0;
  for (size_t i = 0; i < listPrices.size() && i < owned.size(); ++i) {
    if (owned[i]) best = std::max(best, listPrices[i]);
  }
  std::vector<int> prices;
  prices.reserve(listPrices.size());
  for (int p : listPrices) prices.push_back(std::max(0, p - best));
  return prices;
}

}  // namespace rk::game
