#pragma once
// What an advertising provider reports back, always delivered on the main loop.
#include <string>

namespace rk {

enum class AdFormat { Interstitial, Rewarded };

struct AdEvent {
  enum class Kind { Loaded, FailedToLoad, Opened, Closed, RewardEarned };
  Kind kind = Kind::Loaded;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  std::string message;  // failure reason for FailedToLoad
  double amount = 0;    // what a RewardEarned pays (the unit's configured reward)
};

const char* ToString(AdEvent::Kind kind);

}  // namespace rk
