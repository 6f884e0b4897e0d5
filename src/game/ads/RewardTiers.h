// Reward tiers of the rewarded advertisements: the tier grows with the number of completed
// levels (1 for 0-9 ... 9 for 80-89, 10 for 90-94, 11 for 95 and more), and each tier offers
// its credits on the completion dialog ("20    )") and on the main-menu button ("20   ?").
#pragma once

#include <string>

namespace rk::game {

struct RewardTiers {
  static constexpr int kCount = 11;
  // 1..11 for a number of completed levels (negative counts as 0).
  static int TierFor(int completedLevels);
  static int Credits(int tier);
  // "20    )" ... "150   )": the completion dialog's offer.
  static std::string LevelLabel(int tier);
  // "20   ?" ... "150   ?": what follows "Watch ad for +" on the main-menu button.
  static std::string MenuLabelSuffix(int tier);
  // The credits a reported reward amount grants: its whole part (49.9 gives 49); amounts
  // that are not a number, negative or beyond the credit counter give 0 or the counter's
  // limit.
  static int GrantedCredits(double amount);
};

}  // namespace rk::game
