#pragma once
// Renderer over an SDL_Renderer: untextured triangles are batched into one
// SDL_RenderGeometry call per run; text is drawn from cached glyph textures.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlyphCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPictures.h"

struct SDL_Renderer;

namespace rk {

class SdlRenderer final : public Renderer {
 public:
  // Does not own `renderer`; `fontFolder` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
  SdlRenderer(SDL_Renderer* renderer, std::string fontFolder);
  int Width() const override;
  int Height() const override;
  void BeginFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
  void DrawTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices,
                     BlendMode blend = BlendMode::Alpha) override;
  void DrawText(const TextDraw& text) override;
  void MeasureText(const std::string& text, float pixelHeight, bool bold, float* w,
                   float* h) override;
  void EndFrame() override;
  bool ReadPixels(std::vector<std::uint8_t>* rgba, int* w, int* h) override;
  PictureHandle BeginPicture(int w, int h) override;
  bool EndPicture() override;
  void DrawPicture(PictureHandle picture, const PixelBox& to) override;
  void FreePicture(PictureHandle picture) override { pictures_.Free(picture); }
  int PictureCount() const { return pictures_.Count(); }
  // Reads the frame just drawn, before EndFrame presents it (screenshots).
  void SetCapture(bool on) { capture_ = on; }

 private:
  void Flush();
  // The size of what is drawn into now (the frame or a picture).
  void SetTarget(int w, int h);

  SDL_Renderer* renderer_;
  GlyphCache glyphs_;
  SdlPictures pictures_;
  std::vector<float> xy_;
  std::vector<int> color_;  // SDL_Color packed per vertex
  std::vector<int> indices_;
  BlendMode blend_ = BlendMode::Alpha;  // of the batch being gathered
  float targetW_ = 0, targetH_ = 0;
  bool capture_ = false;
  std::vector<std::uint8_t> captured_;
  int capturedW_ = 0, capturedH_ = 0;
};

}  // namespace rk
