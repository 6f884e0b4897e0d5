// Edges and text as they come out of SDL's software renderer (the offscreen screenshots and
// the fallback renderer; the window's renderer draws the same triangles).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/DrawContext.h"
#include "OffscreenWindow.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Tessellator.h"

namespace rk {
namespace {

class Offscreen : public OffscreenWindow {
 public:
  using OffscreenWindow::OffscreenWindow;

  // Draws `mesh` white on black through a camera of half height `size` at the origin.
  void Draw(const Mesh& mesh, float size) {
    OrthoProjection p;
    p.size = size;
    p.screenW = static_cast<float>(renderer().Width());
    p.screenH = static_cast<float>(renderer().Height());
    Begin();
    DrawContext ctx(renderer(), p, sprites_);
    ctx.DrawMesh(mesh, Affine2{}, Color{1, 1, 1, 1});
    End();
  }
  void Begin() {
    renderer().SetCapture(true);
    renderer().BeginFrame(0, 0, 0);
  }
  void End() {
    renderer().EndFrame();
    ASSERT_TRUE(renderer().ReadPixels(&px_, &w_, &h_));
  }
  // Red channel (the drawings are grey) at a pixel.
  int At(int x, int y) const { return px_[static_cast<std::size_t>((y * w_ + x) * 4)]; }
  int CountBetween(int lo, int hi) const {
    int n = 0;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) n += At(x, y) > lo && At(x, y) < hi;
    return n;
  }
  int w() const { return w_; }
  int h() const { return h_; }

 private:
  SpriteLibrary sprites_;
  std::vector<std::uint8_t> px_;
  int w_ = 0, h_ = 0;
};

TEST(AntialiasingTest, FilledEdgesFadeOverAboutOnePixelAtAnyZoom) {
  Offscreen screen(128, 128);
  ASSERT_TRUE(screen.Ok());
  // A slanted triangle and a circle, each at two zooms: the band of partly covered pixels
  // follows the outline's length in pixels (one pixel wide), never the zoom or the area.
  const std::vector<Vec2> tri = {{-3, -3}, {3, -2}, {-0.5f, 3}};
  float perimeter = 0;
  for (std::size_t i = 0; i < tri.size(); ++i) perimeter += Length(tri[(i + 1) % 3] - tri[i]);
  struct Case {
    bool circle;
    float size;
  };
  for (const Case c : {Case{false, 4}, Case{false, 8}, Case{true, 4}, Case{true, 8}}) {
    Mesh mesh;
    if (c.circle) {
      Tessellator::Circle(mesh, {0, 0}, 3, Color{1, 1, 1, 1}, 48);
    } else {
      Tessellator::Polygon(mesh, tri, Color{1, 1, 1, 1});
    }
    screen.Draw(mesh, c.size);
    const float ppu = 128.0f / (2 * c.size);
    const float outlinePx = (c.circle ? 6.2832f * 3 : perimeter) * ppu;
    const int partial = screen.CountBetween(8, 247);
    SCOPED_TRACE(testing::Message() << "circle " << c.circle << " size " << c.size);
    EXPECT_GT(partial, 0.6f * outlinePx);
    EXPECT_LT(partial, 1.8f * outlinePx);
    EXPECT_EQ(screen.At(64, 64), 255);  // inside: full
    EXPECT_EQ(screen.At(2, 2), 0);      // outside: untouched
  }
}

TEST(AntialiasingTest, StrokesKeepTheirWeightDownToLessThanAPixel) {
  Offscreen screen(64, 64);
  ASSERT_TRUE(screen.Ok());
  // A vertical line through the middle, 1 unit = 1 pixel (size 32 on 64 pixels).
  const std::vector<Vec2> line = {{0.3f, -20}, {0.3f, 20}};
  struct Case {
    float width;
    int peakLo, peakHi;
  };
  // A 6 px line is full in its middle; a quarter-pixel line is faint but present.
  for (const Case c : {Case{6, 255, 255}, Case{0.25f, 25, 110}}) {
    Mesh mesh;
    Tessellator::Stroke(mesh, line, false, c.width, c.width, Color{1, 1, 1, 1}, Color{1, 1, 1, 1});
    screen.Draw(mesh, 32);
    int peak = 0, sum = 0;
    for (int x = 0; x < 64; ++x) {
      peak = std::max(peak, screen.At(x, 32));
      sum += screen.At(x, 32);
    }
    SCOPED_TRACE(c.width);
    EXPECT_GE(peak, c.peakLo);
    EXPECT_LE(peak, c.peakHi);
    // The row's total brightness is the line's width (its coverage), within a pixel's worth.
    EXPECT_NEAR(sum / 255.0f, c.width, std::max(0.6f, c.width * 0.15f));
  }
}

TEST(AntialiasingTest, TrianglesLeftOutAreOnlyThoseThatCannotShow) {
  Offscreen screen(64, 64);
  ASSERT_TRUE(screen.Ok());
  screen.Begin();
  // A triangle reaching in from far off the left edge, one with a bad index, one wholly
  // below the window, and a plain one after them all.
  const RenderVertex v[] = {{-3000, -600}, {-3000, 600}, {40, 32},  {40, 40}, {60, 40},
                            {50, 60},      {10, 200},    {20, 200}, {15, 300}};
  const int idx[] = {0, 1, 2, 0, 1, 99, 6, 7, 8, 3, 4, 5};
  screen.renderer().DrawTriangles(v, idx);
  screen.End();
  EXPECT_EQ(screen.At(20, 31), 255);  // the long one still shows where it is in view
  EXPECT_EQ(screen.At(50, 48), 255);  // the bad index dropped its own triangle only
  EXPECT_EQ(screen.At(50, 20), 0);
}

TEST(AntialiasingTest, TextIsRenderedAtTheSizeItIsShownAt) {
  // The same label on a small and a large window (the canvas scales text with the window's
  // height): glyphs are made for the pixel size, so their stems are sharp at both sizes and
  // their height follows the size instead of a scaled bitmap.
  int heights[2] = {0, 0};
  const int windowHeights[2] = {320, 960};
  for (int k = 0; k < 2; ++k) {
    const int wh = windowHeights[k];
    Offscreen screen(wh * 2, wh);
    ASSERT_TRUE(screen.Ok());
    screen.Begin();
    TextDraw t;
    t.text = "l";
    t.pixelHeight = 72.0f * static_cast<float>(wh) / 1080.0f;
    t.x = static_cast<float>(wh) + 0.37f;  // anchors fall between pixels in real layouts
    t.y = static_cast<float>(wh) / 2 + 0.61f;
    screen.renderer().DrawText(t);
    screen.End();
    int top = screen.h(), bottom = -1, peak = 0, partialInRow = 0;
    for (int y = 0; y < screen.h(); ++y) {
      for (int x = 0; x < screen.w(); ++x) {
        if (screen.At(x, y) > 128) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    ASSERT_GE(bottom, top);
    const int mid = (top + bottom) / 2;
    for (int x = 0; x < screen.w(); ++x) {
      peak = std::max(peak, screen.At(x, mid));
      partialInRow += screen.At(x, mid) > 20 && screen.At(x, mid) < 235;
    }
    SCOPED_TRACE(wh);
    EXPECT_GE(peak, 250);        // a fully covered stem column
    EXPECT_LE(partialInRow, 2);  // one soft pixel per side at most
    heights[k] = bottom - top + 1;
  }
  EXPECT_NEAR(static_cast<float>(heights[1]) / static_cast<float>(heights[0]), 3.0f, 0.35f);
}

}  // namespace
}  // namespace rk
