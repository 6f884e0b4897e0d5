/*
 * Simulates an ad provider on a clock that advances only in Update. Load, Show and Finish put
 * events in a queue ordered by due time, and Update hands the due ones to listeners. A unit goes
 * from loading to loaded when its event is taken from the queue, and Show then consumes it.
 */
#include "platform/SimulatedAds.h"

#include <algorithm>

namespace rk {

SimulatedAds::SimulatedAds(SimulatedAdsConfig config, const Reachability* reachability, LogSink log)
    : config_(config), reachability_(reachability), log_(std::move(log)) {}

void SimulatedAds::Initialize() {
  if (!initialized_ && log_) log_("Ads: simulated provider initialised");
  initialized_ = true;
}

void SimulatedAds::Queue(double delay, AdEvent event) {
  // Stable by due time, so events due together arrive in the order they were raised.
  const double due = now_ + std::max(0.0, delay);
  // upper_bound finds the first entry due strictly later: with events due at 11 and 12, a new one
  // due at 11 goes between them.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), due,
                             [](double d, const Pending& p) { return d < p.due; });
  pending_.insert(at, Pending{due, std::move(event)});
}

void SimulatedAds::Load(AdFormat format, const std::string& unitId) {
  // A second load of a unit that is loading or loaded is ignored, as real SDKs do.
  if (loading_[unitId] || loaded_.count(unitId)) return;
  // The outcome is fixed here, not on delivery, so losing the network during the delay does not
  // fail this load.
  AdEvent e{AdEvent::Kind::Loaded, format, unitId, {}};
  if (!initialized_) {
    e.kind = AdEvent::Kind::FailedToLoad;
    e.message = "Not initialised";
  } else if (reachability_ && !reachability_->Reachable()) {
    e.kind = AdEvent::Kind::FailedToLoad;
    e.message = "No network";
  } else if (config_.failLoads || config_.failNextLoads > 0) {
    config_.failNextLoads = std::max(0, config_.failNextLoads - 1);
    e.kind = AdEvent::Kind::FailedToLoad;
    e.message = "No fill";
  }
  // Failures count as loading too, so a repeated Load is ignored until the failure has been
  // delivered.
  loading_[unitId] = true;
  Queue(config_.loadDelay, std::move(e));
}

bool SimulatedAds::IsLoaded(const std::string& unitId) const {
  return loaded_.count(unitId) > 0;
}

bool SimulatedAds::Show(const std::string& unitId) {
  auto it = loaded_.find(unitId);
  if (it == loaded_.end() || overlay_.visible) return false;
  overlay_ = AdOverlayState{true, it->second, unitId, 0.0, config_.showSeconds};
  rewarded_ = false;
  loaded_.erase(it);  // an ad is shown once; the game loads the next
  Queue(0, AdEvent{AdEvent::Kind::Opened, overlay_.format, unitId, {}});
  return true;
}

void SimulatedAds::Close() {
  if (overlay_.visible) Finish();
}

void SimulatedAds::Finish() {
  // With a reward time of 2 s, closing at 1.5 s pays nothing and closing at 2.5 s pays. The reward
  // is queued before Closed with the same due time, so listeners hear of it first.
  if (overlay_.format == AdFormat::Rewarded && overlay_.elapsed >= config_.rewardSeconds &&
      !rewarded_) {
    rewarded_ = true;
    const auto paid = config_.rewards.find(overlay_.unitId);
    const double amount = paid != config_.rewards.end() ? paid->second : config_.defaultReward;
    Queue(0, AdEvent{AdEvent::Kind::RewardEarned, overlay_.format, overlay_.unitId, {}, amount});
  }
  Queue(0, AdEvent{AdEvent::Kind::Closed, overlay_.format, overlay_.unitId, {}});
  overlay_.visible = false;
}

void SimulatedAds::Update(double realSeconds) {
  now_ += std::max(0.0, realSeconds);
  if (overlay_.visible) {
    overlay_.elapsed += std::max(0.0, realSeconds);
    // Finishing before the loop below lets the closing events go out in this same Update.
    if (overlay_.elapsed >= overlay_.duration) Finish();
  }
  // Listeners may load or show again from inside a callback; take due events one at a time.
  while (!pending_.empty() && pending_.front().due <= now_ + 1e-9) {
    AdEvent e = std::move(pending_.front().event);
    pending_.pop_front();
    // State changes before Deliver, so a listener can show the ad from its Loaded callback, or
    // load again after a failure.
    if (e.kind == AdEvent::Kind::Loaded || e.kind == AdEvent::Kind::FailedToLoad) {
      loading_[e.unitId] = false;
      if (e.kind == AdEvent::Kind::Loaded) loaded_[e.unitId] = e.format;
    }
    if (log_) {
      log_("Ads: " + e.unitId + " " + ToString(e.kind) +
           (e.message.empty() ? "" : ": " + e.message));
    }
    Deliver(e);
  }
}

}  // namespace rk
