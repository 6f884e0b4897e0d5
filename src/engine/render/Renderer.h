#pragma once
// The drawing backend: coloured triangles and text in window pixels (origin top left,
// y down). The SDL backend batches triangles into SDL_RenderGeometry calls; the null
// backend records counts only, for headless runs and tests.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rk {

struct RenderVertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Alpha blends over what is there; Add brightens it (glow), so overlapping halos build up.
enum class BlendMode { Alpha, Add };

struct TextDraw {
  std::string text;    // UTF-8; '\n' starts a new line
  float x = 0, y = 0;  // anchor point in pixels
  float pixelHeight = 16;
  bool bold = false;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float alignX = 0.5f;    // 0 left, 0.5 centre, 1 right of the anchor
  float alignY = 0.5f;    // 0 top, 0.5 middle, 1 bottom
  float rotationDeg = 0;  // counter-clockwise on screen, about the anchor
};

struct RenderStats {
  int frames = 0;
  int triangles = 0;  // in the last frame, including those drawn into pictures
  int texts = 0;      // in the last frame
  int pictures = 0;   // picture draws in the last frame
};

// A picture kept by the backend (cached drawings of layers that do not change), named by a
// checked handle: a handle whose picture was freed, or that never had one, draws nothing.
struct PictureHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no picture
  bool Valid() const { return generation != 0; }
};

// Whole window pixels, top left and size.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void BeginFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) = 0;
  // `indices` index into `vertices` in threes.
  virtual void DrawTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices,
                             BlendMode blend = BlendMode::Alpha) = 0;
  virtual void DrawText(const TextDraw& text) = 0;
  // Width and height in pixels of `text` at that size.
  virtual void MeasureText(const std::string& text, float pixelHeight, bool bold, float* w,
                           float* h) = 0;
  virtual void EndFrame() = 0;
  // The last finished frame as RGBA rows, top to bottom; false when not available.
  virtual bool ReadPixels(std::vector<std::uint8_t>* rgba, int* w, int* h) = 0;

  // Pictures. BeginPicture starts a transparent picture of w x h pixels: the triangles drawn
  // until EndPicture go into it, with (0, 0) at its top left. An invalid handle means the
  // backend cannot draw into pictures (the caller then draws directly). EndPicture keeps
  // the picture, or frees it and returns false when it could not be made.
  virtual PictureHandle BeginPicture(int /*w*/, int /*h*/) { return {}; }
  virtual bool EndPicture() { return false; }
  // Draws the picture alpha blended over the frame, stretched to `to`.
  virtual void DrawPicture(PictureHandle /*picture*/, const PixelBox& /*to*/) {}
  virtual void FreePicture(PictureHandle /*picture*/) {}
  const RenderStats& Stats() const { return stats_; }

 protected:
  RenderStats stats_;
};

}  // namespace rk
