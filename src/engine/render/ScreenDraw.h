/*
 * Declares a pixel rectangle with a hit test and stateless drawing helpers that pass straight to a
 * given Renderer.
 */
#pragma once
// Small immediate helpers for pixel-space overlays (ads, dialogs, debug text).
#include <cstdint>

#include "engine/render/Renderer.h"

namespace rk {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;  // top left, y down
  bool Contains(float px, float py) const {
    // All four edges count as inside: with x = 10 and w = 5, both 10 and 15 hit, so rectangles
    // that touch share their common edge.
    return px >= x && px <= x + w && py >= y && py <= y + h;
  }
};

class ScreenDraw {
 public:
  static void FillRect(Renderer& r, const PixelRect& rect, std::uint8_t cr, std::uint8_t cg,
                       std::uint8_t cb, std::uint8_t ca);
  // The thickness grows inward from the rectangle's edges.
  static void FrameRect(Renderer& r, const PixelRect& rect, float thickness, std::uint8_t cr,
                        std::uint8_t cg, std::uint8_t cb, std::uint8_t ca);
  static void Text(Renderer& r, const std::string& text, float x, float y, float pixelHeight,
                   bool bold, std::uint32_t rgba, float alignX = 0.5f, float alignY = 0.5f);
};

}  // namespace rk
