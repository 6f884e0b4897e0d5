/*
 * Counts the triangles and texts submitted instead of drawing them, and estimates text size
 * without a font. BeginFrame resets both counts and the stored texts, so they stay readable after
 * EndFrame.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

namespace rk {

void NullRenderer::BeginFrame(std::uint8_t, std::uint8_t, std::uint8_t) {
  stats_.triangles = 0;
  stats_.texts = 0;
  texts_.clear();
}

void NullRenderer::DrawTriangles(std::span<const RenderVertex>, std::span<const int> indices,
                                 BlendMode) {
  stats_.triangles += static_cast<int>(indices.size() / 3);
}

void NullRenderer::DrawText(const TextDraw& text) {
  ++stats_.texts;
  texts_.push_back(text);
}

void NullRenderer::MeasureText(const std::string& text, float pixelHeight, bool, float* w,
                               float* h) {
  // Rough DejaVu Sans proportions; counts UTF-8 code points, not bytes; '\n' breaks lines.
  int count = 0, longest = 0, lines = 1;
  for (unsigned char c : text) {
    if (c == '\n') {
      ++lines;
      count = 0;
      continue;
    }
    // UTF-8 continuation bytes have the form 10xxxxxx and add nothing.
    count += (c & 0xC0) != 0x80;
    longest = std::max(longest, count);
  }
  // "ab\ncde" at height 20 measures 33 by 40; an empty text is one line high.
  if (w) *w = 0.55f * pixelHeight * static_cast<float>(longest);
  if (h) *h = pixelHeight * static_cast<float>(lines);
}

}  // namespace rk
