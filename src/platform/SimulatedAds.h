#pragma once
// Desktop ad provider: a load takes `loadDelay` seconds and then succeeds or fails; a shown
// ad is a full-screen "Advertisement" overlay that closes itself after `showSeconds` or when
// its close button is pressed. A rewarded ad pays once it has run `rewardSeconds`.
// Failures and missing network are injectable for tests.
#include <deque>
#include <map>
#include <string>

#include "platform/Ads.h"
#include "platform/LogSink.h"
#include "platform/Reachability.h"

namespace rk {

struct SimulatedAdsConfig {
  double loadDelay = 1.0;
  double showSeconds = 4.0;
  double rewardSeconds = 2.0;
  bool failLoads = false;  // every load fails
  int failNextLoads = 0;   // the next n loads fail
  // What a rewarded unit pays when its ad has been watched (the advertising account's
  // configuration); units not listed pay `defaultReward`.
  std::map<std::string, double> rewards{};
  double defaultReward = 0;
};

struct AdOverlayState {
  bool visible = false;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  double elapsed = 0;
  double duration = 0;
};

class SimulatedAds final : public Ads {
 public:
  // `reachability` may be null (always reachable); it must outlive this object.
  SimulatedAds(SimulatedAdsConfig config, const Reachability* reachability, LogSink log = {});
  void Initialize() override;
  bool Initialized() const override { return initialized_; }
  void Load(AdFormat format, const std::string& unitId) override;
  bool IsLoaded(const std::string& unitId) const override;
  bool Show(const std::string& unitId) override;
  bool Showing() const override { return overlay_.visible; }
  void Update(double realSeconds) override;

  // The player pressed the overlay's close button.
  void Close();
  const AdOverlayState& Overlay() const { return overlay_; }
  SimulatedAdsConfig& Config() { return config_; }

 private:
  struct Pending {
    double due;
    AdEvent event;
  };
  void Queue(double delay, AdEvent event);
  void Finish();

  SimulatedAdsConfig config_;
  const Reachability* reachability_;
  LogSink log_;
  bool initialized_ = false;
  double now_ = 0;
  std::deque<Pending> pending_;
  std::map<std::string, AdFormat> loaded_;
  std::map<std::string, bool> loading_;
  AdOverlayState overlay_;
  bool rewarded_ = false;
};

}  // namespace rk
