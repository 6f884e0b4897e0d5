#pragma once
// Orthographic view maths: a camera at `center` showing `size` world units above and below
// it (half the view height), drawn into a normalised viewport rectangle of the screen.
// Screen pixels have their origin top left with y down; viewport coordinates run 0..1 with
// y up; world y is up.
#include "engine/core/Math.h"

namespace rk {

struct ViewportRect {
  float x = 0, y = 0, w = 1, h = 1;  // fractions of the screen, origin bottom left
};

struct OrthoProjection {
  Vec2 center;
  float size = 5.0f;
  float screenW = 1280, screenH = 640;
  ViewportRect viewport;

  float PixelWidth() const { return viewport.w * screenW; }
  float PixelHeight() const { return viewport.h * screenH; }
  float Aspect() const;
  float HalfWidth() const { return size * Aspect(); }
  float PixelsPerUnit() const;

  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 ViewportToWorld(Vec2 viewportPoint) const;
  Vec2 WorldToViewport(Vec2 world) const;
  // True when a world-space box [min, max] overlaps the view.
  bool Overlaps(Vec2 min, Vec2 max) const;
};

}  // namespace rk
