/*
 * Builds rectangles, frames and text from the Renderer's triangle and text calls, in window
 * pixels. FrameRect is made of four FillRect strips.
 */
#include "engine/render/ScreenDraw.h"

namespace rk {

void ScreenDraw::FillRect(Renderer& r, const PixelRect& rc, std::uint8_t cr, std::uint8_t cg,
                          std::uint8_t cb, std::uint8_t ca) {
  const RenderVertex v[4] = {{rc.x, rc.y, cr, cg, cb, ca},
                             {rc.x + rc.w, rc.y, cr, cg, cb, ca},
                             {rc.x + rc.w, rc.y + rc.h, cr, cg, cb, ca},
                             {rc.x, rc.y + rc.h, cr, cg, cb, ca}};
  // Both triangles share the diagonal from top left to bottom right.
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  r.DrawTriangles(v, idx);
}

void ScreenDraw::FrameRect(Renderer& r, const PixelRect& rc, float t, std::uint8_t cr,
                           std::uint8_t cg, std::uint8_t cb, std::uint8_t ca) {
  FillRect(r, {rc.x, rc.y, rc.w, t}, cr, cg, cb, ca);
  FillRect(r, {rc.x, rc.y + rc.h - t, rc.w, t}, cr, cg, cb, ca);
  // The sides leave out the corners already covered above, so a translucent frame does not blend
  // twice there. For height 50 and thickness 2 they are 46 high.
  FillRect(r, {rc.x, rc.y + t, t, rc.h - 2 * t}, cr, cg, cb, ca);
  FillRect(r, {rc.x + rc.w - t, rc.y + t, t, rc.h - 2 * t}, cr, cg, cb, ca);
}

void ScreenDraw::Text(Renderer& r, const std::string& text, float x, float y, float pixelHeight,
                      bool bold, std::uint32_t rgba, float alignX, float alignY) {
  TextDraw t;
  t.text = text;
  t.x = x;
  t.y = y;
  t.pixelHeight = pixelHeight;
  t.bold = bold;
  // Red is in the highest byte: 0xFF8000FF gives 255, 128, 0 with alpha 255.
  t.r = static_cast<std::uint8_t>(rgba >> 24);
  t.g = static_cast<std::uint8_t>(rgba >> 16);
  t.b = static_cast<std::uint8_t>(rgba >> 8);
  t.a = static_cast<std::uint8_t>(rgba);
  t.alignX = alignX;
  t.alignY = alignY;
  r.DrawText(t);
}

}  // namespace rk
