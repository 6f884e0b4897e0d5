// Slots with generations behind Ref<T>: a slot's generation changes when its occupant is
// destroyed, so every handle taken before reads as null from then on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rk {

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live slot
};

class HandleTable {
 public:
  HandleId Acquire(void* target);
  // Handles to the slot read null from now on; the slot stays reserved until Release.
  void Invalidate(HandleId id);
  // Makes the slot reusable (after Invalidate, once the target's memory is gone).
  void Release(HandleId id);
  void* Resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.target : nullptr;
  }
  size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
    bool live = false;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace rk
