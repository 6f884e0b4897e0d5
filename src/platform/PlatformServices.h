#pragma once
// The device services of one run, built for the desktop: simulated ads, the review dialog,
// vibration, reachability, the data folder and quit requests. The app adds it to the Game
// as a service; game code reaches each part through it.
#include <memory>
#include <string>

#include "platform/AppLifecycle.h"
#include "platform/LogSink.h"
#include "platform/Reachability.h"
#include "platform/Review.h"
#include "platform/SimulatedAds.h"
#include "platform/Vibration.h"

namespace rk {

// How the simulated advertising provider behaves (`--ads`): ads load and show; every load
// fails; there is no network (loads fail, reachability says not reachable); or there is no
// provider at all (the game offers and shows no advertisements, as with ads switched off in
// the settings file).
enum class AdsMode { kOn, kFail, kOffline, kNone };
// "on", "fail", "offline", "none"; false for anything else.
bool ParseAdsMode(const std::string& text, AdsMode& out);
const char* ToString(AdsMode mode);

struct PlatformOptions {
  std::string dataDir;    // `--data-dir`; empty = SDL's preference folder
  bool hardware = false;  // open SDL haptics (windowed runs only)
  bool offline = false;   // start with no network
  AdsMode adsMode = AdsMode::kOn;
  SimulatedAdsConfig ads;
};

class PlatformServices {
 public:
  PlatformServices(const PlatformOptions& options, LogSink log);

  Ads& ads() { return *ads_; }
  // False when this run has no advertising provider (`--ads none`, or ads switched off):
  // game code then offers no advertisement and never waits for one.
  bool adsAvailable() const { return adsMode_ != AdsMode::kNone; }
  AdsMode adsMode() const { return adsMode_; }
  // Switches advertisements on or off during a run (the settings switch); the failure modes
  // of `--ads` stay as they are.
  void SetAdsAvailable(bool on) {
    if (!on) {
      adsMode_ = AdsMode::kNone;
    } else if (adsMode_ == AdsMode::kNone) {
      adsMode_ = AdsMode::kOn;
    }
  }
  SimulatedAds& simulatedAds() { return *ads_; }
  Review& review() { return review_; }
  Vibration& vibration() { return vibration_; }
  Reachability& reachability() { return reachability_; }
  AppLifecycle& lifecycle() { return lifecycle_; }
  // Folder for persistent files, ending in '/'; empty when it could not be made.
  const std::string& dataDirectory() const { return dataDir_; }

  // Delivers due callbacks; the main loop calls it once per frame with real time.
  void Update(double realSeconds);

 private:
  Reachability reachability_;
  std::unique_ptr<SimulatedAds> ads_;
  Review review_;
  Vibration vibration_;
  AppLifecycle lifecycle_;
  std::string dataDir_;
  AdsMode adsMode_;
};

}  // namespace rk
