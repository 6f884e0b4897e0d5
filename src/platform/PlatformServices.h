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

struct PlatformOptions {
  std::string dataDir;    // `--data-dir`; empty = SDL's preference folder
  bool hardware = false;  // open SDL haptics (windowed runs only)
  bool offline = false;   // start with no network
  SimulatedAdsConfig ads;
};

class PlatformServices {
 public:
  PlatformServices(const PlatformOptions& options, LogSink log);

  Ads& ads() { return *ads_; }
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
};

}  // namespace rk
