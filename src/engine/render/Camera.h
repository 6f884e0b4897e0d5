#pragma once
// An orthographic camera at its object's position: `orthographicSize` is half the view
// height in world units; the width follows the window's aspect (and the viewport rect).
// Cameras draw in `depth` order; the main camera is the one tagged "MainCamera".
#include "engine/core/Component.h"
#include "engine/render/OrthoProjection.h"

namespace rk {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  int depth = 0;
  bool clearBackground = true;
  Color backgroundColor{0.043f, 0.063f, 0.149f, 1};  // deep navy #0B1026
  Vec2 viewportPosition{0, 0};                       // normalised, origin bottom left
  Vec2 viewportSize{1, 1};
  int cullingMask = -1;  // object layers it draws

  // The projection for the current screen size (Game::ScreenSize).
  OrthoProjection Projection() const;
  float Aspect() const { return Projection().Aspect(); }
  Vec3 ScreenToWorld(Vec3 screen) const;      // z of the result = camera z + screen.z
  Vec3 ViewportToWorld(Vec3 viewport) const;  // z = depth in front of the camera
  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 WorldToViewport(Vec3 world) const;

  // The active camera tagged "MainCamera", or null.
  static Camera* Main(Scene& scene);
};

}  // namespace rk
