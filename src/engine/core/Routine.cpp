/*
 * Ownership and suspension of coroutine frames: a Routine destroys the frame it still holds, and a
 * co_await registers the suspended frame with the scheduler stored in its promise.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace rk {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void RoutineAwait::await_suspend(Routine::Handle h) const {
  Routine::promise_type& p = h.promise();
  p.scheduler->Suspend(p.slot, kind, seconds);
}

}  // namespace rk
