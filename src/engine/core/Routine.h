// Timed routines as C++20 coroutines.
//
//   rk::Routine Blink(int n) {
//     for (int i = 0; i < n; ++i) { Toggle(); co_await rk::Wait(0.2f); }
//   }
//   ...  StartRoutine(Blink(3));
//
// A routine runs synchronously inside StartRoutine up to its first wait. Waits: Wait (game
// seconds), WaitRealtime (real seconds), NextFrame, NextFixedStep. Wait values are plain
// values and may be awaited many times. Routines stop when their component's object is
// deactivated or destroyed (or the component removed) and never resume after that.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace rk {

class RoutineScheduler;

enum class WaitKind : uint8_t { kGameTime, kRealTime, kNextFrame, kNextFixedStep };

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    uint32_t slot = 0;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_{};
};

// Common part of every wait: registers the suspended routine with its scheduler.
struct RoutineAwait {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time have passed (stands still at time scale 0).
struct Wait : RoutineAwait {
  explicit Wait(float s) : RoutineAwait{WaitKind::kGameTime, s} {}
};
// Resumes once `seconds` of real time have passed.
struct WaitRealtime : RoutineAwait {
  explicit WaitRealtime(float s) : RoutineAwait{WaitKind::kRealTime, s} {}
};
// Resumes in the next frame's routine pass.
struct NextFrame : RoutineAwait {
  NextFrame() : RoutineAwait{WaitKind::kNextFrame, 0} {}
};
// Resumes after the next fixed step (after its physics callbacks).
struct NextFixedStep : RoutineAwait {
  NextFixedStep() : RoutineAwait{WaitKind::kNextFixedStep, 0} {}
};

}  // namespace rk
