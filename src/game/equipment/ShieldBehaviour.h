// A shield ring welded to the rocket: its own body, collider and Health on the shield layer
// take the hits meant for the rocket. The ring is drawn by a line drawer whose colour shows
// the remaining strength (green-cyan, yellow, orange, red, purple) and whose width shrinks as
// it weakens; it flashes opaque on every contact and fades back to a faint glow.
#pragma once

#include "engine/core/Component.h"

namespace rk {
class LineRenderer;
}

namespace rk::game {

class ShieldBehaviour : public Component {
 public:
  // ---- run-time state (the starting values are fixed) ----
  Ref<SceneObject> player;
  int segments = 360;
  float xradius = 1.3f;
  float yradius = 1.3f;
  float angle = 0.0f;
  float shieldHealth = 1.0f;
  Ref<LineRenderer> line;
  float redAmount = 0.0f, greenAmount = 0.8f, blueAmount = 0.6f;
  float alphaAmount = 0.2f;

  void Start() override;
  void OnContactBegin(const Contact& contact) override;

  // Timer operations, each re-arming itself.
  void AdjustAppearance();
  void ShieldHitEffect();
  void StabiliseShield();

  // The ring's colour (red, green, blue) at strength fraction `strength`.
  static Vec3 StrengthColour(float strength);
  // The line's width multiplier at strength fraction `strength`.
  static float StrengthWidth(float strength);

 private:
  void CreatePoints();
};

}  // namespace rk::game
