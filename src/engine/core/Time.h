// The game's clocks: game time (scaled, stands still at time scale 0), real time, frame
// times, the fixed step, time since the scene loaded, frame count. Game owns one; in tests
// the clock is virtual (the harness feeds the frame times).
#pragma once

#include <cstdint>

namespace rk {

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;

  // Game time of this frame (seconds, scaled).
  double time() const { return time_; }
  // Scaled frame time; inside a fixed step it reads as the fixed step.
  float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
  float fixedDeltaTime() const { return kFixedStep; }
  // Game time of the fixed-step clock (advances by the fixed step).
  double fixedTime() const { return fixedTime_; }
  bool inFixedStep() const { return inFixedStep_; }
  double realtime() const { return realtime_; }
  float realDeltaTime() const { return realDeltaTime_; }
  // Game time since the current scene was activated.
  double sinceSceneLoad() const { return time_ - sceneLoadTime_; }
  double realSinceSceneLoad() const { return realtime_ - sceneLoadRealtime_; }
  // Global time scale, kept across scene changes. Negative values are treated as 0.
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  int64_t frameCount() const { return frameCount_; }

  // Frame loop side.
  void BeginFrame(float realDelta, float largestFrameStep);
  void SetInFixedStep(bool in) { inFixedStep_ = in; }
  void AdvanceFixed() { fixedTime_ += kFixedStep; }
  void EndFrame() { ++frameCount_; }
  void MarkSceneLoaded() {
    sceneLoadTime_ = time_;
    sceneLoadRealtime_ = realtime_;
  }

 private:
  double time_ = 0;
  double fixedTime_ = 0;
  double realtime_ = 0;
  double sceneLoadTime_ = 0;
  double sceneLoadRealtime_ = 0;
  float deltaTime_ = 0;
  float realDeltaTime_ = 0;
  float timeScale_ = 1;
  bool inFixedStep_ = false;
  int64_t frameCount_ = 0;
};

}  // namespace rk
