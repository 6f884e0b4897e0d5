// The per-callback lists the frame loop walks: enabled components that override
// FixedUpdate, Update or PostUpdate (in enable order), and the queue of components waiting
// for Start. Removal leaves a hole that is compacted after the pass, so passes stay stable
// while callbacks enable and disable components; a component enabled during a pass first
// runs in the next one, and only started components are called.
#pragma once

#include <cstdint>
#include <vector>

namespace rk {

class Component;

class CallbackLists {
 public:
  void Register(Component& c);    // on enable
  void Unregister(Component& c);  // on disable, destruction, leaving the scene
  void QueueStart(Component& c);

  // Start for every queued, still enabled component; Starts queued meanwhile run too.
  void RunStartPass();
  void RunFixed();
  void RunUpdate();
  void RunPost();

 private:
  enum List { kFixedList = 0, kUpdateList = 1, kPostList = 2 };
  void Run(List list, void (Component::*fn)());
  void Compact(List list);

  std::vector<Component*> lists_[3];
  bool dirty_[3] = {false, false, false};
  int iterating_[3] = {0, 0, 0};
  std::vector<Component*> startQueue_;
  bool startRunning_ = false;
};

}  // namespace rk
