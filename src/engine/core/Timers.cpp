/*
 * Keeps timers in a pool of reusable slots, ordered by a heap of (due, seq) items that name their
 * slot. Scheduling fills a slot and pushes it; RunDue pops what is due and either invokes the
 * operation or destroys the target object. The live timers of a component also form a linked list
 * through the slots, with its head in the component, so cancelling needs no heap search. A
 * cancelled slot is only marked dead, and its number becomes reusable when RunDue meets its heap
 * item or deferred entry.
 */
#include "engine/core/Timers.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace rk {

namespace {
// Min-heap on (due, seq): equal due times keep scheduling order.
bool Later(double dueA, uint64_t seqA, double dueB, uint64_t seqB) {
  // The standard heap functions keep the greatest item in front, so ordering by "later" puts the
  // earliest there: of two timers due at 1.0 with seq 3 and 5, seq 3 comes out first.
  return dueA > dueB || (dueA == dueB && seqA > seqB);
}
}  // namespace

uint32_t TimerQueue::NewSlot() {
  if (!free_.empty()) {
    uint32_t s = free_.back();
    free_.pop_back();
    return s;
  }
  entries_.emplace_back();
  return static_cast<uint32_t>(entries_.size() - 1);
}

void TimerQueue::Link(uint32_t slot) {
  Entry& e = entries_[slot];
  int32_t& head = ComponentAccess::timerHead(*e.component);
  e.prev = -1;
  e.next = head;
  if (head >= 0) entries_[static_cast<size_t>(head)].prev = static_cast<int32_t>(slot);
  head = static_cast<int32_t>(slot);
  ++ComponentAccess::timerCount(*e.component);
}

// Reads e.component to reach the list head, so FreeSlot must call this before it clears that
// pointer.
void TimerQueue::Unlink(uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.prev >= 0) {
    entries_[static_cast<size_t>(e.prev)].next = e.next;
  } else {
    ComponentAccess::timerHead(*e.component) = e.next;
  }
  if (e.next >= 0) entries_[static_cast<size_t>(e.next)].prev = e.prev;
  e.prev = e.next = -1;
  --ComponentAccess::timerCount(*e.component);
}

// Does not add the slot to free_, because a heap item or deferred entry may still name it; RunDue
// does that once the item is gone. The live check keeps the count and the list from being changed
// twice.
void TimerQueue::FreeSlot(uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.live) {
    e.live = false;
    --live_;
    if (e.component) Unlink(slot);
  }
  e.component = nullptr;
  e.op = nullptr;
  e.destroyTarget.reset();
}

void TimerQueue::PushHeap(HeapItem item) {
  heap_.push_back(item);
  std::push_heap(heap_.begin(), heap_.end(), [](const HeapItem& a, const HeapItem& b) {
    return Later(a.due, a.seq, b.due, b.seq);
  });
}

TimerQueue::HeapItem TimerQueue::PopHeap() {
  std::pop_heap(heap_.begin(), heap_.end(), [](const HeapItem& a, const HeapItem& b) {
    return Later(a.due, a.seq, b.due, b.seq);
  });
  HeapItem item = heap_.back();
  heap_.pop_back();
  return item;
}

void TimerQueue::Push(uint32_t slot) {
  Entry& e = entries_[slot];
  e.seq = nextSeq_++;
  if (running_) {
    deferred_.push_back(slot);  // joins the heap after this pass
  } else {
    PushHeap({e.due, e.seq, slot});
  }
}

bool TimerQueue::Schedule(Component& c, std::string_view op, double now, float delay,
                          float interval, bool repeating) {
  const OperationInfo* info = c.type().FindOperation(op);
  if (!info) {
    std::string name(op);
    log_.Once("timer:" + c.type().name() + "::" + name,
              "Unknown operation \"" + name + "\" scheduled on " + c.type().name());
    return false;
  }
  if (info->arg != ArgKind::kNone) {
    std::string name(op);
    log_.Once("timer-arg:" + c.type().name() + "::" + name,
              "Operation \"" + name + "\" of " + c.type().name() +
                  " takes an argument; timers call operations without one");
    return false;
  }
  uint32_t slot = NewSlot();
  // Taken after NewSlot, which can grow entries_ and move its contents.
  Entry& e = entries_[slot];
  e.due = now + std::max(0.0f, delay);
  e.interval = std::max(0.0f, interval);
  e.repeating = repeating;
  e.live = true;
  e.component = &c;
  e.op = info;
  ++live_;
  Link(slot);
  Push(slot);
  return true;
}

void TimerQueue::ScheduleDestroy(SceneObject& obj, double due) {
  uint32_t slot = NewSlot();
  Entry& e = entries_[slot];
  e.due = due;
  e.live = true;
  // A null component marks a destroy entry for RunDue and keeps it out of the component lists, so
  // Cancel and CancelAll do not reach it.
  e.component = nullptr;
  e.destroyTarget = &obj;
  ++live_;
  Push(slot);
}

// Cancelled entries stay in the heap and are skipped (and recycled) when they surface.
void TimerQueue::Cancel(Component& c, std::string_view op) {
  for (int32_t i = ComponentAccess::timerHead(c); i >= 0;) {
    // Read before FreeSlot, which resets the links of the entry.
    int32_t next = entries_[static_cast<size_t>(i)].next;
    if (entries_[static_cast<size_t>(i)].op->name == op) FreeSlot(static_cast<uint32_t>(i));
    i = next;
  }
}

void TimerQueue::CancelAll(Component& c) {
  while (ComponentAccess::timerHead(c) >= 0) {
    FreeSlot(static_cast<uint32_t>(ComponentAccess::timerHead(c)));
  }
}

bool TimerQueue::IsScheduled(const Component& c, std::string_view op) const {
  Component& m = const_cast<Component&>(c);
  for (int32_t i = ComponentAccess::timerHead(m); i >= 0;) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    if (e.op->name == op) return true;
    i = e.next;
  }
  return false;
}

void TimerQueue::RunDue(double now) {
  running_ = true;
  while (!heap_.empty() && heap_.front().due <= now) {
    HeapItem item = PopHeap();
    Entry& e = entries_[item.slot];
    // A freed (cancelled) slot may have been reused by a later timer: match the sequence.
    if (!e.live || e.seq != item.seq) {
      if (!e.live) free_.push_back(item.slot);
      continue;
    }
    if (!e.component) {
      // Copied first, since FreeSlot resets destroyTarget.
      Ref<SceneObject> target = e.destroyTarget;
      FreeSlot(item.slot);
      free_.push_back(item.slot);
      if (SceneObject* o = target.get()) o->scene().Destroy(*o);
      continue;
    }
    // Copied out because FreeSlot clears these fields, and an operation that schedules a timer can
    // move the entries.
    Component* c = e.component;
    const OperationInfo* op = e.op;
    // The next due time counts from the old one, not from now, so lateness does not add up: due
    // 1.0 with interval 0.5, run at 1.1, is next due at 1.5.
    if (e.repeating) {
      // At most once per frame: the next run joins after this pass.
      e.due = item.due + (e.interval > 0 ? e.interval : 0);
      Push(item.slot);
    } else {
      // Freed before the call, so the operation no longer finds itself scheduled and can schedule
      // itself again.
      FreeSlot(item.slot);
      free_.push_back(item.slot);
    }
    op->invoke(*c, OperationArg{});
  }
  running_ = false;
  for (uint32_t slot : deferred_) {
    Entry& e = entries_[slot];
    if (e.live) {
      PushHeap({e.due, e.seq, slot});
    } else {
      free_.push_back(slot);  // cancelled before it ever reached the heap
    }
  }
  deferred_.clear();
}

}  // namespace rk
