/*
 * Reads the current time in milliseconds from one of two clocks. If the thread's CPU clock cannot
 * be read, the steady clock answers instead.
 */
#include "FrameClock.h"

#include <time.h>

#include <chrono>

namespace rk::app {

double FrameClock::NowMs() const {
  if (cpu_) {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) {
      return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
  }
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace rk::app
