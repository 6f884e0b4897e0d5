/*
 * Keeps a cursor j over a list of object references; Reset empties the list and sets the capacity
 * at which Advance wraps.
 */
#include "game/player/PushRing.h"

#include "engine/core/SceneObject.h"

namespace rk::game {

SceneObject* PushRing::Current() const {
  // The list may still be shorter than max, so a slot not yet filled gives null.
  if (j < 0 || j >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(j)].get();
}

void PushRing::Advance() {
  // With max 3, j runs 0, 1, 2, 0; with max 0 it stays at 0.
  j = (j >= max - 1) ? 0 : j + 1;
}

void PushRing::Reset(int capacity) {
  max = capacity < 0 ? 0 : capacity;
  i = 0;
  j = 0;
  list.clear();
  last.reset();
}

}  // namespace rk::game
