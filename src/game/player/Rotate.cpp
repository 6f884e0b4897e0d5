/*
 * Reads the turning axis each frame and applies it as torque in the fixed step, with spin carrying
 * the latest value between the two.
 */
#include "game/player/Rotate.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"

namespace rk::game {

void Rotate::Update() {
  spin =
      game().input().GetAxis(typeOfControl == KeyGroups::ArrowKeys ? "Horizontal" : "Horizontal2");
}

void Rotate::FixedUpdate() {
  // The sign is flipped: at speed 5 an axis value of 1 gives a torque of -5.
  if (Body* body = object().Get<Body>()) body->AddTorque(-spin * speed);
}

RK_REGISTER_COMPONENT(Rotate, [](TypeBuilder<Rotate>& t) {
  t.Field("typeOfControl", &Rotate::typeOfControl,
          {{"ArrowKeys", KeyGroups::ArrowKeys}, {"WASD", KeyGroups::WASD}});
  t.Field("speed", &Rotate::speed);
});

}  // namespace rk::game
