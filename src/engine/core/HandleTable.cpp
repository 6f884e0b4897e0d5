#include "engine/core/HandleTable.h"

namespace rk {

HandleId HandleTable::Acquire(void* target) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.target = target;
  s.live = true;
  ++live_;
  return {index, s.generation};
}

void HandleTable::Invalidate(HandleId id) {
  if (id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation || !s.live) return;
  s.live = false;
  s.target = nullptr;
  // Skip 0 so that a default HandleId never resolves.
  if (++s.generation == 0) s.generation = 1;
  --live_;
}

void HandleTable::Release(HandleId id) {
  if (id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.live) return;  // still in use: only invalidated slots are recycled
  free_.push_back(id.index);
}

}  // namespace rk
