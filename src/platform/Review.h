#pragma once
// In-app review: request the flow (answer arrives on the main loop), then launch it. The
// desktop version shows a small dialog that the player answers or dismisses.
#include <functional>
#include <string>

#include "platform/LogSink.h"
#include "platform/Reachability.h"

namespace rk {

struct ReviewDialogState {
  bool visible = false;
  std::string title = "Enjoying the game?";
  std::string body = "Please take a moment to rate it.";
};

class Review {
 public:
  // `reachability` may be null; it must outlive this object.
  Review(const Reachability* reachability, LogSink log = {});
  // `done(true)` when the flow can be launched, `done(false)` when not (no network).
  void Request(std::function<void(bool)> done);
  // Shows the dialog; `done` runs when the player closes it. False without a granted request.
  bool Launch(std::function<void()> done);
  void Update(double realSeconds);
  // The player answered the dialog (rate or not now).
  void Answer(bool rate);
  const ReviewDialogState& Dialog() const { return dialog_; }
  int RatingsGiven() const { return ratings_; }

 private:
  const Reachability* reachability_;
  LogSink log_;
  std::function<void(bool)> requestDone_;
  std::function<void()> launchDone_;
  bool granted_ = false;
  ReviewDialogState dialog_;
  int ratings_ = 0;
};

}  // namespace rk
