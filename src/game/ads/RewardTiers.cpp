/*
 * Turns a count of completed levels into a tier, a tier into credits and labels, and a reported
 * amount into whole credits, without keeping any state.
 */
#include "game/ads/RewardTiers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace rk::game {
namespace {

constexpr std::array<int, RewardTiers::kCount> kCredits{20, 30, 40,  50,  60, 70,
                                                        80, 90, 100, 120, 150};

}  // namespace

int RewardTiers::TierFor(int c) {
  c = std::max(0, c);
  // Integer division: 47 completed levels give 4 + 1 = tier 5, which pays 60.
  if (c < 90) return c / 10 + 1;
  return c < 95 ? 10 : 11;
}

int RewardTiers::Credits(int tier) {
  return kCredits[static_cast<size_t>(std::clamp(tier, 1, kCount) - 1)];
}

std::string RewardTiers::LevelLabel(int tier) {
  // The figure and its padding fill six places before the closing bracket.
  const std::string n = std::to_string(Credits(tier));
  return n + std::string(6 - n.size(), ' ') + ")";
}

std::string RewardTiers::MenuLabelSuffix(int tier) {
  return std::to_string(Credits(tier)) + "   ?";
}

int RewardTiers::GrantedCredits(double amount) {
  // Written as a negation so that NaN, which fails the comparison, also gives 0.
  if (!(amount > 0)) return 0;
  constexpr double kMax = std::numeric_limits<int>::max();
  return amount >= kMax ? std::numeric_limits<int>::max() : static_cast<int>(std::trunc(amount));
}

}  // namespace rk::game
