// The clock a headless run measures its frames with: wall-clock time (what a player waits
// for), or the CPU time of the running thread, which leaves out the time the thread spends
// waiting for a core. On a shared, loaded machine the second shows the frame's own work
// without the scheduler's pauses of other processes.
#pragma once

#include <string>

namespace rk::app {

class FrameClock {
 public:
  explicit FrameClock(bool cpu) : cpu_(cpu) {}
  // Milliseconds since an unspecified start; only differences mean something.
  double NowMs() const;
  std::string Name() const { return cpu_ ? "cpu" : "wall"; }

 private:
  bool cpu_;
};

}  // namespace rk::app
