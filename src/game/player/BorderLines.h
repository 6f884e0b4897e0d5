// Draws a level border's visible line: its line drawer in local coordinates, light blue,
// 0.1 wide. The points are level data.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk {
class LineRenderer;
}

namespace rk::game {

class BorderLines : public Component {
 public:
  Ref<LineRenderer> line;  // default: the line drawer on this object

  void Start() override;
};

}  // namespace rk::game
