/*
 * Runs the review flow as request, grant, launch and answer. Request only stores its callback,
 * Update decides the grant, and Launch uses it up, so each dialog needs a new request. A second
 * Request before the next Update replaces the first callback, which then never runs.
 */
#include "platform/Review.h"

namespace rk {

Review::Review(const Reachability* reachability, LogSink log)
    : reachability_(reachability), log_(std::move(log)) {}

void Review::Request(std::function<void(bool)> done) {
  requestDone_ = std::move(done);
}

void Review::Update(double) {
  // The answer to a request arrives on the frame after it, never inside Request itself.
  if (!requestDone_) return;
  // Emptied before the call, so that `done` may itself call Request without its new callback being
  // lost.
  auto done = std::move(requestDone_);
  requestDone_ = nullptr;
  granted_ = !reachability_ || reachability_->Reachable();
  if (log_) log_(granted_ ? "Review: request granted" : "Review: request failed (no network)");
  done(granted_);
}

bool Review::Launch(std::function<void()> done) {
  if (!granted_ || dialog_.visible) return false;
  granted_ = false;
  dialog_.visible = true;
  launchDone_ = std::move(done);
  return true;
}

void Review::Answer(bool rate) {
  if (!dialog_.visible) return;
  dialog_.visible = false;
  if (rate) ++ratings_;
  if (log_) log_(rate ? "Review: rated" : "Review: dismissed");
  if (launchDone_) {
    auto done = std::move(launchDone_);
    launchDone_ = nullptr;
    done();
  }
}

}  // namespace rk
