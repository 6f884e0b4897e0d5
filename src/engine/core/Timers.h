// Timers by operation name, in game time.
//
// Rules: a component's timers are a multiset (several pending timers of one name); equal
// due times fire in scheduling order; a timer scheduled while the timer pass runs (delay 0
// included) fires no earlier than the next frame's pass; a repeating timer fires at most
// once per frame (next due = due + interval); timers run on inactive objects and end when
// their component or object is destroyed; an unknown operation is logged once and not
// scheduled. Cancelling never stops routines.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace rk {

class Component;
class SceneObject;
struct OperationInfo;
class Log;

class TimerQueue {
 public:
  explicit TimerQueue(Log& log) : log_(log) {}

  bool Schedule(Component& c, std::string_view op, double now, float delay, float interval,
                bool repeating);
  // Destroys `obj` when due (Destroy with a delay).
  void ScheduleDestroy(SceneObject& obj, double due);
  void Cancel(Component& c, std::string_view op);
  void CancelAll(Component& c);
  bool IsScheduled(const Component& c, std::string_view op) const;
  // Runs every timer due at `now` (game time of the frame).
  void RunDue(double now);
  size_t PendingCount() const { return live_; }

 private:
  struct Entry {
    double due = 0;
    float interval = 0;
    bool repeating = false;
    bool live = false;
    Component* component = nullptr;  // null for destroy entries
    const OperationInfo* op = nullptr;
    Ref<SceneObject> destroyTarget;
    uint64_t seq = 0;
    int32_t prev = -1, next = -1;  // the component's own list of live timers
  };
  struct HeapItem {
    double due;
    uint64_t seq;
    uint32_t slot;
  };
  uint32_t NewSlot();
  void FreeSlot(uint32_t slot);
  void Push(uint32_t slot);
  void Link(uint32_t slot);
  void Unlink(uint32_t slot);
  void PushHeap(HeapItem item);
  HeapItem PopHeap();

  Log& log_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::vector<HeapItem> heap_;
  std::vector<uint32_t> deferred_;  // scheduled during the pass
  bool running_ = false;
  uint64_t nextSeq_ = 0;
  size_t live_ = 0;
};

}  // namespace rk
