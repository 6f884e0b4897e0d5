/*
 * Draws a random height offset once at start, then clears a flag when the object passes dropY plus
 * that offset; nothing here sets the flag again.
 */
#include "game/world/BreakFree.h"

#include "engine/core/Game.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void BreakFree::Start() {
  randomY = static_cast<float>(game().random().Range(-20, 20));
}

void BreakFree::Update() {
  // With dropY 100 and an offset of -20 the flag clears above 80.
  if (stuckToObject && transform().position().y > dropY + randomY) stuckToObject = false;
}

RK_REGISTER_COMPONENT(BreakFree, [](rk::TypeBuilder<BreakFree>& t) {
  t.Field("dropY", &BreakFree::dropY);
  t.Field("stuckToObject", &BreakFree::stuckToObject);
  t.Field("randomY", &BreakFree::randomY);
});

}  // namespace rk::game
