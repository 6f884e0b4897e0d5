/*
 * Sets the body's drag from the object's height each frame: height 500 gives 0.3, and heights
 * below 0 give 0.
 */
#include "game/player/variableDrag.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"

namespace rk::game {

void variableDrag::Update() {
  Body* body = object().Get<Body>();
  if (!body) return;
  body->SetDrag(Clamp(transform().position().y / 1000.0f * 0.6f, 0.0f, 0.6f));
}

RK_REGISTER_COMPONENT(variableDrag, [](TypeBuilder<variableDrag>&) {});

}  // namespace rk::game
