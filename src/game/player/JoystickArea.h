// The touch area of the on-screen joystick: a press anywhere on the canvas below the other
// controls picks up the joystick there (it floats under the finger) and hands the pointer to
// it, so a quick press is a tap and a drag steers from wherever it began. On release the
// joystick returns to its place.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Interactive.h"

namespace rk {
class Joystick;
}

namespace rk::game {

class JoystickArea : public Component, public Interactive {
 public:
  Ref<SceneObject> joystick;  // the object carrying the engine's Joystick
  bool floating = true;       // false: presses keep the joystick where it is
  int sortOrder = -100;       // below every button of the canvas

  bool HitTest(Vec2 world) const override;
  void PointerDown(Vec2 world) override;
  void PointerDrag(Vec2 world) override;
  void PointerUp(Vec2 world, bool inside) override;
  int InputOrder() const override { return sortOrder; }

 private:
  Joystick* Stick() const;
  bool moved_ = false;
  Vec3 home_;
};

}  // namespace rk::game
