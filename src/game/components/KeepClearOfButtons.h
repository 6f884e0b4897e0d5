// A backdrop planet that gives way to the interface: while its disc, seen through the main
// camera, overlaps a button or the joystick on screen, its sprites fade out, and they fade back
// in once it has drifted clear. Parallax backdrops (a far planet that slowly crosses the view)
// carry it, so a button is never drawn over a planet that is not there to fly to.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk {
class SpriteRenderer;
}

namespace rk::game {

class KeepClearOfButtons : public Component {
 public:
  float fadeSeconds = 0.4f;  // time to fade fully out or in
  float margin = 4.0f;       // screen pixels kept clear round each control

  // Run time: 1 = fully shown, 0 = faded out.
  float shown = 1.0f;

  void Start() override;
  void PostUpdate() override;

  // Whether the disc (inscribed in the sprites' drawn bounds) overlaps a control this frame.
  bool OverControl() const;

 private:
  struct Tinted {
    Ref<SceneObject> object;
    float alpha = 1.0f;  // the sprite's own alpha, restored when shown
  };
  std::vector<Tinted> sprites_;
};

}  // namespace rk::game
