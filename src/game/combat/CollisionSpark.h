// An unpooled spark at the first contact point of every collision; the spark template
// removes itself.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class CollisionSpark : public Component {
 public:
  TemplateRef collisionSparkPrefab;

  void OnContactBegin(const Contact& contact) override;
};

}  // namespace rk::game
