#include "engine/render/NullRenderer.h"

namespace rk {

void NullRenderer::BeginFrame(std::uint8_t, std::uint8_t, std::uint8_t) {
  stats_.triangles = 0;
  stats_.texts = 0;
  texts_.clear();
}

void NullRenderer::DrawTriangles(std::span<const RenderVertex>, std::span<const int> indices) {
  stats_.triangles += static_cast<int>(indices.size() / 3);
}

void NullRenderer::DrawText(const TextDraw& text) {
  ++stats_.texts;
  texts_.push_back(text);
}

void NullRenderer::MeasureText(const std::string& text, float pixelHeight, bool, float* w,
                               float* h) {
  // Rough DejaVu Sans proportions; counts UTF-8 code points, not bytes.
  int count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  if (w) *w = 0.55f * pixelHeight * static_cast<float>(count);
  if (h) *h = pixelHeight;
}

}  // namespace rk
