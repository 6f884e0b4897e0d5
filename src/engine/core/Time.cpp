#include "engine/core/Time.h"

#include <algorithm>

namespace rk {

void Time::BeginFrame(float realDelta, float largestFrameStep) {
  if (realDelta < 0) realDelta = 0;
  realDeltaTime_ = realDelta;
  realtime_ += realDelta;
  // The scaled frame time is clamped to the quality level's largest frame step, so a long
  // stall does not turn into a burst of fixed steps.
  deltaTime_ = std::min(realDelta * timeScale_, largestFrameStep);
  time_ += deltaTime_;
}

}  // namespace rk
