#include "platform/PlatformServices.h"

#include "platform/DataDirectory.h"

namespace rk {

PlatformServices::PlatformServices(const PlatformOptions& options, LogSink log)
    : ads_(std::make_unique<SimulatedAds>(options.ads, &reachability_, log)),
      review_(&reachability_, log),
      vibration_(options.hardware, log) {
  if (options.offline) reachability_.Set(NetworkReachability::NotReachable);
  std::string error;
  dataDir_ = DataDirectory::Resolve(options.dataDir, &error);
  if (dataDir_.empty() && log) log("Data folder unavailable: " + error);
}

void PlatformServices::Update(double realSeconds) {
  ads_->Update(realSeconds);
  review_.Update(realSeconds);
}

}  // namespace rk
