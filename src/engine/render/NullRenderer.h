#pragma once
// A renderer that draws nothing and counts what it was given: headless runs and tests.
#include "engine/render/Renderer.h"

namespace rk {

class NullRenderer final : public Renderer {
 public:
  NullRenderer(int w, int h) : w_(w), h_(h) {}
  void Resize(int w, int h) { w_ = w, h_ = h; }
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void BeginFrame(std::uint8_t, std::uint8_t, std::uint8_t) override;
  void DrawTriangles(std::span<const RenderVertex>, std::span<const int> indices,
                     BlendMode blend = BlendMode::Alpha) override;
  void DrawText(const TextDraw& text) override;
  void MeasureText(const std::string& text, float pixelHeight, bool bold, float* w,
                   float* h) override;
  void EndFrame() override { ++stats_.frames; }
  bool ReadPixels(std::vector<std::uint8_t>*, int*, int*) override { return false; }
  // Texts drawn in the current/last frame, for tests.
  const std::vector<TextDraw>& Texts() const { return texts_; }

 private:
  int w_, h_;
  std::vector<TextDraw> texts_;
};

}  // namespace rk
