// How an advertising component hears the provider's events: a listener that runs only while
// the component still exists (events of a finished scene reach nobody), and that the
// component removes again when it is destroyed.
#pragma once

#include <functional>

#include "platform/AdEvent.h"

namespace rk {
class Component;
}

namespace rk::game {

class AdListening {
 public:
  // Starts listening once (no provider: nothing, and later calls try again).
  void Start(Component& owner, std::function<void(const AdEvent&)> handler);
  void Stop(Component& owner);

 private:
  int token_ = 0;
};

}  // namespace rk::game
