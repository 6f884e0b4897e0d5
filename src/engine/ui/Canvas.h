#pragma once
// The root of a user interface: a 2160 x 1080 reference space scaled to match the window's
// height and drawn through its own camera after the world. Its elements are ordinary scene
// objects with full transforms whose local units are reference units; their world
// positions are in the render camera's world units, so sprites, particles and line drawers
// can live in the canvas too. With `renderCamera` set, the canvas follows that camera.
#include "engine/core/Component.h"
#include "engine/render/OrthoProjection.h"

namespace rk {

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 2160.0f;
  static constexpr float kReferenceHeight = 1080.0f;

  // Half height of the canvas's own view when neither `renderCamera` nor a Camera on the
  // canvas object is there.
  float orthographicSize = 5.0f;
  Ref<SceneObject> renderCamera;  // optional: an object with a Camera
  int sortOrder = 0;              // canvases draw (and take input) in this order

  // Places and scales the canvas for the current screen and camera; called every frame
  // before UI input and drawing.
  void Layout();
  const OrthoProjection& Projection() const { return projection_; }
  // World units per reference unit.
  float UnitScale() const { return 2.0f * projection_.size / kReferenceHeight; }
  // Window pixels per reference unit (the height match).
  float PixelScale() const { return projection_.screenH / kReferenceHeight; }
  // Width of the canvas in reference units at the current aspect.
  float ReferenceWidth() const { return kReferenceHeight * projection_.Aspect(); }
  Vec2 ScreenToWorld(Vec2 screen) const { return projection_.ScreenToWorld(screen); }

  // The canvas an object belongs to (nearest ancestor with a Canvas, itself included).
  static Canvas* Of(SceneObject& obj);

 private:
  OrthoProjection projection_;
};

}  // namespace rk
