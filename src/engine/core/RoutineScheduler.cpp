/*
 * Owns started coroutine frames in reusable slots. Start runs a routine to its first wait, whose
 * await calls Suspend to record the wake condition and queue the slot; ResumeFrame and
 * ResumeFixedStep later run the queued slots that are due. Queue entries carry the slot's
 * generation, so an entry for a freed slot is skipped even if the slot is in use again. A frame is
 * freed when it finishes, throws or is stopped.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace rk {

RoutineScheduler::~RoutineScheduler() {
  for (Slot& s : slots_) {
    if (s.live && s.handle) s.handle.destroy();
  }
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
  // The scheduler owns the frame from here on; an empty routine is ignored.
  Routine::Handle h = routine.Release();
  if (!h) return;
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  // The generation outlives the reset, so queue entries of the slot's earlier occupants stay
  // stale.
  uint32_t generation = s.generation;
  s = Slot{};
  s.generation = generation;
  s.handle = h;
  s.owner = &owner;
  s.live = true;
  ++live_;
  ++ComponentAccess::routineCount(owner);
  // Set before Resume, since the first co_await reads both from the promise.
  h.promise().scheduler = this;
  h.promise().slot = slot;
  Resume(slot);  // runs synchronously up to the first wait
}

void RoutineScheduler::Suspend(uint32_t slot, WaitKind kind, float seconds) {
  Slot& s = slots_[slot];
  s.kind = kind;
  Waiter w{slot, s.generation};
  switch (kind) {
    case WaitKind::kGameTime:
      s.wake = time_.time() + seconds;
      s.suspendedAt = pass_;
      waiting_.push_back(w);
      break;
    case WaitKind::kRealTime:
      s.wake = time_.realtime() + seconds;
      s.suspendedAt = pass_;
      waiting_.push_back(w);
      break;
    case WaitKind::kNextFrame:
      s.suspendedAt = pass_;
      waiting_.push_back(w);
      break;
    case WaitKind::kNextFixedStep:
      s.suspendedAt = fixedPass_;
      fixedWaiting_.push_back(w);
      break;
  }
}

void RoutineScheduler::Resume(uint32_t slot) {
  Slot& s = slots_[slot];
  s.running = true;
  Routine::Handle h = s.handle;
  try {
    h.resume();
  } catch (...) {
    // Cleared first, because Free on a running slot would only set stop and return.
    slots_[slot].running = false;
    Free(slot);
    throw;
  }
  Slot& after = slots_[slot];  // the vector may have grown during the run
  after.running = false;
  // final_suspend keeps a finished frame alive, so it has to be destroyed here.
  if (after.stop || h.done()) Free(slot);
}

void RoutineScheduler::Free(uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.live) return;
  // A routine that stops its own owner is still executing, so its frame cannot be destroyed yet;
  // Resume frees it afterwards.
  if (s.running) {
    s.stop = true;  // destroyed once it suspends
    return;
  }
  s.handle.destroy();
  s.handle = {};
  s.live = false;
  if (s.owner) --ComponentAccess::routineCount(*s.owner);
  s.owner = nullptr;
  ++s.generation;
  free_.push_back(slot);
  --live_;
}

void RoutineScheduler::StopAll(Component& owner) {
  if (ComponentAccess::routineCount(owner) == 0) return;
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].live && slots_[i].owner == &owner) Free(i);
  }
}

void RoutineScheduler::ResumeList(std::vector<Waiter>& list, bool fixed) {
  // Routines that suspend again during this pass go to the list for a later pass.
  scratch_.clear();
  scratch_.swap(list);
  for (size_t i = 0; i < scratch_.size(); ++i) {
    uint32_t slot = scratch_[i].slot;
    Slot& s = slots_[slot];
    if (!s.live || s.generation != scratch_[i].generation || s.stop) continue;
    // Never in the pass (frame or fixed step) in which it suspended.
    bool due = s.suspendedAt < (fixed ? fixedPass_ : pass_);
    if (due && !fixed) {
      switch (s.kind) {
        case WaitKind::kGameTime:
          due = time_.time() >= s.wake;
          break;
        case WaitKind::kRealTime:
          due = time_.realtime() >= s.wake;
          break;
        default:
          due = true;
          break;
      }
    }
    if (due) {
      Resume(slot);
    } else {
      list.push_back(scratch_[i]);
    }
  }
  scratch_.clear();
}

void RoutineScheduler::ResumeFrame() {
  ResumeList(waiting_, false);
  // Raised after the list is worked through: a routine that suspends while pass_ is 7 can first
  // resume when it reads 8.
  ++pass_;
}

void RoutineScheduler::ResumeFixedStep() {
  // BeginFixedStep has already raised fixedPass_: a wait recorded at 4 is due once it reads 5,
  // while one recorded during step 5 stays for the next step.
  ResumeList(fixedWaiting_, true);
}

}  // namespace rk
