/*
 * Keeps raw component pointers in three pass lists and a start queue, while each component stores
 * its own slot numbers, so removal needs no search. Unregister blanks a slot, Run and RunStartPass
 * skip blanks, and Compact closes the gaps and rewrites the slot numbers.
 */
#include "engine/core/CallbackLists.h"

#include "engine/core/Component.h"

namespace rk {

// The order of kBits must match the List enum, since l indexes both. A slot number of 0 or more
// means already listed, so registering twice adds nothing.
void CallbackLists::Register(Component& c) {
  static constexpr uint32_t kBits[3] = {kFixedUpdate, kUpdate, kPostUpdate};
  for (int l = 0; l < 3; ++l) {
    if (!(c.callbacks_ & kBits[l]) || c.listIndex_[l] >= 0) continue;
    c.listIndex_[l] = static_cast<int32_t>(lists_[l].size());
    lists_[l].push_back(&c);
  }
}

void CallbackLists::Unregister(Component& c) {
  for (int l = 0; l < 3; ++l) {
    if (c.listIndex_[l] < 0) continue;
    // Blanking keeps the other slots valid: removing B from A, B, C leaves C at slot 2 until
    // Compact moves it to 1.
    lists_[l][static_cast<size_t>(c.listIndex_[l])] = nullptr;
    c.listIndex_[l] = -1;
    dirty_[l] = true;
  }
  if (c.startIndex_ >= 0) {
    startQueue_[static_cast<size_t>(c.startIndex_)] = nullptr;
    c.startIndex_ = -1;
    c.startQueued_ = false;
  }
}

void CallbackLists::QueueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  c.startIndex_ = static_cast<int32_t>(startQueue_.size());
  startQueue_.push_back(&c);
}

void CallbackLists::RunStartPass() {
  // A nested call returns at once; the outer loop reaches whatever was queued meanwhile.
  if (startRunning_) return;
  startRunning_ = true;
  // Index loop: Start may create objects whose Start then runs in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    // The slot is released before Start runs, so disabling the component inside Start cannot touch
    // a stale queue entry.
    startQueue_[i] = nullptr;
    c->startIndex_ = -1;
    c->startQueued_ = false;
    if (c->destroyed_ || !c->enabled_ || c->started_) continue;
    c->started_ = true;
    if (c->callbacks_ & kStart) c->Start();
  }
  startQueue_.clear();
  startRunning_ = false;
}

void CallbackLists::Run(List list, void (Component::*fn)()) {
  auto& v = lists_[list];
  ++iterating_[list];
  const size_t n = v.size();  // components enabled during the pass wait for the next one
  for (size_t i = 0; i < n; ++i) {
    Component* c = v[i];
    if (c && c->started_) (c->*fn)();
  }
  --iterating_[list];
  // Compacting shifts slots, so with nested passes over one list it waits for the outermost to
  // finish.
  if (iterating_[list] == 0 && dirty_[list]) Compact(list);
}

void CallbackLists::Compact(List list) {
  auto& v = lists_[list];
  size_t w = 0;
  for (size_t r = 0; r < v.size(); ++r) {
    Component* c = v[r];
    if (!c) continue;
    c->listIndex_[list] = static_cast<int32_t>(w);
    v[w++] = c;
  }
  v.resize(w);
  dirty_[list] = false;
}

void CallbackLists::RunFixed() {
  Run(kFixedList, &Component::FixedUpdate);
}
void CallbackLists::RunUpdate() {
  Run(kUpdateList, &Component::Update);
}
void CallbackLists::RunPost() {
  Run(kPostList, &Component::PostUpdate);
}

}  // namespace rk
