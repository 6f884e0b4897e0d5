// The seven equipment categories of the shop: their object-name prefixes, list prices and
// the game-state fields holding ownership and the item in use, and the upgrade price rule.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/Save.h"

namespace rk::game {

struct UpgradeCategory {
  const char* prefix;  // "C1_" ... "C7_": item n's button is the prefix followed by n
  std::vector<int> listPrices;
  std::vector<bool> Save::*owned;
  int32_t Save::*current;
  size_t Items() const { return listPrices.size(); }
};

// Category 1-7 (primary weapon, secondary weapon, armour, propulsion, shield, assistant,
// special weapon); null outside that range.
const UpgradeCategory* UpgradeCategoryNumber(int category);
inline constexpr int kUpgradeCategories = 7;

// Upgrade prices: each item's list price minus the list price of the most expensive item
// already owned, never below 0. Ownership entries beyond the list (or missing) are ignored
// (missing ones count as not owned).
std::vector<int> UpgradePrices(const std::vector<int>& listPrices, const std::vector<bool>& owned);

}  // namespace rk::game
