// Drawings that do not change, drawn from cached pictures on SDL's software renderer (the
// offscreen screenshots' and the fallback's), against the same drawing drawn directly.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/DrawContext.h"
#include "engine/render/LayerCache.h"
#include "engine/render/NullRenderer.h"
#include "OffscreenWindow.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Tessellator.h"

namespace rk {
namespace {

// A star field's worth of shapes: tiny hard dots, a feathered disc, faint overlapping haze
// (alpha builds up in the picture) and a half-transparent stroke, over about 12 x 8 units.
Mesh Field() {
  Mesh mesh;
  for (int k = 0; k < 60; ++k) {
    const float x = -6.013f + 0.2f * static_cast<float>((k * 37) % 60);
    const float y = -4.027f + 0.13f * static_cast<float>((k * 53) % 60);
    Mesh dot;
    Tessellator::Circle(dot, {x, y}, 0.05f, Color{0.8f, 0.9f, 1, 0.5f + 0.008f * k}, 4);
    dot.DropFringe();
    mesh.Append(dot);
  }
  for (int k = 0; k < 4; ++k) {
    Tessellator::Circle(mesh, {-2.01f, 1.02f}, 2.51f - 0.5f * k, Color{0.2f, 0.3f, 0.6f, 0.06f},
                        28);
  }
  Tessellator::Circle(mesh, {3.01f, -0.98f}, 1.51f, Color{0.3f, 0.5f, 0.9f, 1}, 32);
  const std::vector<Vec2> line = {{-5.01f, -3.03f}, {5.02f, 2.98f}};
  Tessellator::Stroke(mesh, line, false, 0.1f, 0.1f, Color{1, 1, 1, 0.5f}, Color{1, 1, 1, 0.5f});
  return mesh;
}

class Screen : public OffscreenWindow {
 public:
  using OffscreenWindow::OffscreenWindow;

  // One frame of `mesh` at `at` (world), through a camera of half height 5 at the origin;
  // from `cache` when given. Returns the frame's pixels.
  std::vector<std::uint8_t> Frame(const Mesh& mesh, Vec2 at, LayerCache* cache) {
    OrthoProjection p;
    p.size = 5;
    p.screenW = static_cast<float>(renderer().Width());
    p.screenH = static_cast<float>(renderer().Height());
    renderer().SetCapture(true);
    renderer().BeginFrame(11, 16, 38);
    if (cache) cache->BeginFrame(renderer(), 4);
    DrawContext ctx(renderer(), p, sprites_);
    ctx.SetLayerCache(cache, 1);
    // A scale that keeps the shapes' corners off whole pixels: exactly on one, a rounding
    // error of the last bit decides the pixel in either path.
    Affine2 m;
    m.a = m.d = 1.0137f;
    m.tx = at.x;
    m.ty = at.y;
    if (!cache || !ctx.DrawCached(42, mesh, m, Color{1, 1, 1, 1})) {
      EXPECT_EQ(cache, nullptr) << "the software renderer keeps pictures";
      ctx.DrawMesh(mesh, m, Color{1, 1, 1, 1});
    }
    renderer().EndFrame();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer().ReadPixels(&px, &w, &h));
    return px;
  }

 private:
  SpriteLibrary sprites_;
};

// The pictures are the same shapes blended into a transparent picture and then onto the
// frame, rather than straight onto it: colours round a little differently. And SDL's software
// path, given a fan of shared vertices, leaves out some of its triangles when pairs of them
// look to it like a rectangle (a 4-sided dot loses half of itself); the pieces hand it each
// triangle on its own and draw the whole shape. So: hardly any difference on average, few
// pixels that differ clearly, about the same light in all.
void ExpectAlike(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  ASSERT_EQ(a.size(), b.size());
  double sum = 0, lightA = 0, lightB = 0;
  int clear = 0;
  for (std::size_t i = 0; i < a.size(); i += 4) {
    int worst = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const int d = std::abs(static_cast<int>(a[i + k]) - static_cast<int>(b[i + k]));
      worst = std::max(worst, d);
      sum += d;
      lightA += a[i + k];
      lightB += b[i + k];
    }
    clear += worst > 32;
  }
  const double pixels = static_cast<double>(a.size() / 4);
  EXPECT_LT(sum / (3 * pixels), 1.0);
  EXPECT_LT(clear / pixels, 0.01);
  EXPECT_NEAR(lightA / lightB, 1.0, 0.02);
}

TEST(LayerCacheTest, DrawsTheSamePixelsAsTheDirectPathWhereverTheLayerMoves) {
  Screen screen(320, 200);
  ASSERT_TRUE(screen.Ok());
  const Mesh mesh = Field();
  LayerCache cache;
  // 20 pixels a unit: these positions put the layer's origin on whole pixels, where the
  // picture is copied without resampling.
  for (const Vec2 at : {Vec2{0, 0}, Vec2{0.5f, -0.25f}, Vec2{-3.1f, 1.45f}}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    const std::vector<std::uint8_t> direct = screen.Frame(mesh, at, nullptr);
    ExpectAlike(screen.Frame(mesh, at, &cache), direct);
  }
  // Moving it back over where it was reuses the pieces: nothing is drawn anew.
  const std::uint64_t made = cache.PiecesMade();
  EXPECT_GT(made, 0u);
  screen.Frame(mesh, {0, 0}, &cache);
  EXPECT_EQ(cache.PiecesMade(), made);
}

TEST(LayerCacheTest, ShapesDrawnAfterNewPiecesInTheSameFrameStillShow) {
  Screen screen(320, 200);
  ASSERT_TRUE(screen.Ok());
  const Mesh field = Field();
  Mesh corner;  // a square at the window's far corner, drawn directly after the field
  Tessellator::Polygon(corner, std::vector<Vec2>{{6, -4}, {7.5f, -4}, {7.5f, -4.9f}, {6, -4.9f}},
                       Color{1, 0, 0, 1});
  LayerCache cache;
  OrthoProjection p;
  p.size = 5;
  p.screenW = 320;
  p.screenH = 200;
  SpriteLibrary sprites;
  screen.renderer().SetCapture(true);
  screen.renderer().BeginFrame(0, 0, 0);
  cache.BeginFrame(screen.renderer(), 4);
  DrawContext ctx(screen.renderer(), p, sprites);
  ctx.SetLayerCache(&cache, 1);
  ASSERT_TRUE(ctx.DrawCached(42, field, Affine2{}, Color{1, 1, 1, 1}));
  ASSERT_GT(cache.PiecesMade(), 0u);
  ctx.DrawMesh(corner, Affine2{}, Color{1, 1, 1, 1});
  screen.renderer().EndFrame();
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(screen.renderer().ReadPixels(&px, &w, &h));
  EXPECT_EQ(px[static_cast<std::size_t>((190 * w + 295) * 4)], 255);  // red at (295, 190)
}

TEST(LayerCacheTest, IsDrawnAnewForANewWindowSize) {
  Screen screen(320, 200);
  ASSERT_TRUE(screen.Ok());
  const Mesh mesh = Field();
  LayerCache cache;
  screen.Frame(mesh, {0, 0}, &cache);
  const std::uint64_t made = cache.PiecesMade();
  screen.Frame(mesh, {0, 0}, &cache);
  ASSERT_EQ(cache.PiecesMade(), made);

  // The camera keeps its height in world units, so the zoom follows the window's height.
  screen.Resize(480, 300);
  ASSERT_EQ(screen.renderer().Height(), 300);
  const std::vector<std::uint8_t> cached = screen.Frame(mesh, {0, 0}, &cache);
  EXPECT_GT(cache.PiecesMade(), made);
  ExpectAlike(cached, screen.Frame(mesh, {0, 0}, nullptr));
}

TEST(LayerCacheTest, ADrawingThatKeepsChangingIsDrawnDirectlyUntilItHoldsStill) {
  Screen screen(320, 200);
  ASSERT_TRUE(screen.Ok());
  const Mesh mesh = Field();
  LayerCache cache;
  SpriteLibrary sprites;
  OrthoProjection p;
  p.screenW = 320;
  p.screenH = 200;
  auto frame = [&](float alpha) {
    screen.renderer().BeginFrame(0, 0, 0);
    cache.BeginFrame(screen.renderer(), 4);
    DrawContext ctx(screen.renderer(), p, sprites);
    ctx.SetLayerCache(&cache, 1);
    const bool cached = ctx.DrawCached(42, mesh, Affine2{}, Color{1, 1, 1, alpha});
    screen.renderer().EndFrame();
    return cached;
  };
  EXPECT_TRUE(frame(1));  // new: cached at once
  const std::uint64_t made = cache.PiecesMade();
  // A fade: every frame a new tint, none of them worth pictures.
  for (int k = 1; k <= 10; ++k) EXPECT_FALSE(frame(1 - 0.05f * static_cast<float>(k)));
  EXPECT_EQ(cache.PiecesMade(), made);
  int direct = 0;
  while (!frame(0.5f) && direct < 100) ++direct;
  EXPECT_EQ(direct, static_cast<int>(LayerCache::kSettleFrames) - 1);
  EXPECT_GT(cache.PiecesMade(), made);
}

TEST(LayerCacheTest, ABackendWithoutPicturesLeavesTheDrawingToTheCaller) {
  NullRenderer null(320, 200);
  SpriteLibrary sprites;
  OrthoProjection p;
  p.screenW = 320;
  p.screenH = 200;
  LayerCache cache;
  cache.BeginFrame(null, 4);
  DrawContext ctx(null, p, sprites);
  ctx.SetLayerCache(&cache, 1);
  null.BeginFrame(0, 0, 0);
  EXPECT_FALSE(ctx.DrawCached(42, Field(), Affine2{}, Color{1, 1, 1, 1}));
  EXPECT_EQ(null.Stats().triangles, 0);  // nothing half drawn before it gave up
}

}  // namespace
}  // namespace rk
