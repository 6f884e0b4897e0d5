// A fixed-capacity ring of effect instances made from one template (thrust flames, the swipe
// trail). `max` is the capacity, `i` the number created so far, `j` the next slot. Slots whose
// instance was destroyed keep their place and pass their turn; capacity 0 never plays.
#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace rk {
class SceneObject;
}

namespace rk::game {

struct PushRing {
  int max = 0;
  int i = 0;
  int j = 0;
  std::vector<Ref<SceneObject>> list;
  Ref<SceneObject> last;  // the instance used by the latest step

  // The instance of slot j when it still exists, else null; does not advance.
  SceneObject* Current() const;
  // j = j + 1, or 0 once j reached max - 1.
  void Advance();
  void Reset(int capacity);
};

}  // namespace rk::game
