/*
 * Builds the services from the start options and drives the timed ones, ads and review, from a
 * single Update. Both hold a pointer to the same reachability object, so a change to it shows in
 * their next check.
 */
#include "platform/PlatformServices.h"

#include "platform/DataDirectory.h"

namespace rk {
namespace {

// Only ever switches failLoads on; a value already set in options.ads survives the other modes.
SimulatedAdsConfig ConfigFor(const PlatformOptions& options) {
  SimulatedAdsConfig c = options.ads;
  if (options.adsMode == AdsMode::kFail) c.failLoads = true;
  return c;
}

}  // namespace

// Compares against ToString, so each spelling exists once; `out` is untouched when nothing
// matches.
bool ParseAdsMode(const std::string& text, AdsMode& out) {
  for (AdsMode m : {AdsMode::kOn, AdsMode::kFail, AdsMode::kOffline, AdsMode::kNone}) {
    if (text == ToString(m)) {
      out = m;
      return true;
    }
  }
  return false;
}

const char* ToString(AdsMode mode) {
  switch (mode) {
    case AdsMode::kOn:
      return "on";
    case AdsMode::kFail:
      return "fail";
    case AdsMode::kOffline:
      return "offline";
    case AdsMode::kNone:
      return "none";
  }
  return "?";
}

PlatformServices::PlatformServices(const PlatformOptions& options, LogSink log)
    : ads_(std::make_unique<SimulatedAds>(ConfigFor(options), &reachability_, log)),
      review_(&reachability_, log),
      vibration_(options.hardware, log),
      adsMode_(options.adsMode) {
  // Setting this after ads_ and review_ are built is early enough, since neither reads it while
  // being constructed.
  if (options.offline || options.adsMode == AdsMode::kOffline) {
    reachability_.Set(NetworkReachability::NotReachable);
  }
  std::string error;
  dataDir_ = DataDirectory::Resolve(options.dataDir, &error);
  if (dataDir_.empty() && log) log("Data folder unavailable: " + error);
}

void PlatformServices::Update(double realSeconds) {
  ads_->Update(realSeconds);
  review_.Update(realSeconds);
}

}  // namespace rk
