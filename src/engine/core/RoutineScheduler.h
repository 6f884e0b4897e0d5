// Keeps suspended routines and resumes them when their wait is over.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace rk {

class Component;
class Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine to its first wait on behalf of `owner`.
  void Start(Component& owner, Routine routine);
  // Stops (and frees) every routine of `owner`.
  void StopAll(Component& owner);
  // Called by the waits.
  void Suspend(uint32_t slot, WaitKind kind, float seconds);
  // Resumes game-time, real-time and next-frame waits that are over (frame step 3).
  void ResumeFrame();
  // Marks the start of a fixed step; resumes next-fixed-step waits at its end.
  void BeginFixedStep() { ++fixedPass_; }
  void ResumeFixedStep();
  size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    Routine::Handle handle{};
    Component* owner = nullptr;
    WaitKind kind = WaitKind::kNextFrame;
    double wake = 0;
    uint64_t suspendedAt = 0;  // pass counter at suspension: never resumed in that pass
    uint32_t generation = 0;
    bool running = false;
    bool stop = false;
    bool live = false;
  };
  void Resume(uint32_t slot);
  void Free(uint32_t slot);
  struct Waiter {
    uint32_t slot;
    uint32_t generation;
  };
  void ResumeList(std::vector<Waiter>& list, bool fixed);

  const Time& time_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<Waiter> waiting_;       // frame waits (game, real, next frame)
  std::vector<Waiter> fixedWaiting_;  // next fixed step
  std::vector<Waiter> scratch_;
  uint64_t pass_ = 0;       // frame routine passes completed
  uint64_t fixedPass_ = 0;  // fixed steps begun
  size_t live_ = 0;
};

}  // namespace rk
