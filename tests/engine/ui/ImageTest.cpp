/*
 * Draws an image into a renderer that merely stores vertices, then checks how far the filled part
 * reaches and how colour and tint combine. The image is laid out by one game step before it is
 * drawn by hand through a DrawContext.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiTestScene.h"

namespace rk::testui {
namespace {

// Keeps the vertices it was given.
class CaptureRenderer final : public Renderer {
 public:
  int Width() const override { return 1280; }
  int Height() const override { return 640; }
  // Clearing here lets one renderer serve several cases, each seeing only its own vertices.
  void BeginFrame(std::uint8_t, std::uint8_t, std::uint8_t) override { vertices.clear(); }
  // Appends, because one image may be drawn in several calls; the indices are not needed to find
  // the extent.
  void DrawTriangles(std::span<const RenderVertex> v, std::span<const int>, BlendMode) override {
    vertices.insert(vertices.end(), v.begin(), v.end());
  }
  void DrawText(const TextDraw&) override {}
  void MeasureText(const std::string&, float, bool, float*, float*) override {}
  void EndFrame() override {}
  bool ReadPixels(std::vector<std::uint8_t>*, int*, int*) override { return false; }
  std::vector<RenderVertex> vertices;
};

TEST(ImageTest, FillAmountCutsFromTheLeftOrBottomAndTintMultiplies) {
  UiScene ui;
  SceneObject& o = ui.Element("Bar", {0, 0});
  auto& img = o.AddComponent<Image>();
  img.size = {200, 100};
  img.color = {1, 0.5f, 1, 1};
  img.SetTint({0.5f, 1, 1, 1});
  ui.game->Step(1);
  CaptureRenderer r;
  SpriteLibrary sprites;
  OrthoProjection p = ui.canvas->Projection();
  DrawContext ctx(r, p, sprites);
  struct Case {
    FillMethod method;
    float fill;
    Vec2 maxRef;  // largest x and y reached, in reference units
  };
  // The bar spans -100 to 100 across and -50 to 50 upwards. A quarter of 200 is 50, putting the
  // right edge at -50; half of 100 puts the top edge at 0.
  for (const Case& c :
       {Case{FillMethod::Horizontal, 0.25f, {-50, 50}}, Case{FillMethod::Vertical, 0.5f, {100, 0}},
        Case{FillMethod::Horizontal, 1.0f, {100, 50}}}) {
    img.fillMethod = c.method;
    img.fillAmount = c.fill;
    r.BeginFrame(0, 0, 0);
    img.Draw(ctx);
    ASSERT_FALSE(r.vertices.empty());
    float maxX = -1e9f, minY = 1e9f;
    for (const RenderVertex& v : r.vertices) {
      maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y);  // screen y is down: the top edge
    }
    const Vec2 want = ui.ToScreen(c.maxRef);
    EXPECT_NEAR(maxX, want.x, 0.5f);
    EXPECT_NEAR(minY, want.y, 0.5f);
    // Half of 255 is 127.5, which rounds up.
    EXPECT_EQ(r.vertices[0].r, 128);  // 1 x 0.5
    EXPECT_EQ(r.vertices[0].g, 128);  // 0.5 x 1
  }
  // An empty bar must submit no vertices at all, not a shape of zero width.
  img.fillAmount = 0;
  r.BeginFrame(0, 0, 0);
  img.Draw(ctx);
  EXPECT_TRUE(r.vertices.empty());
}

}  // namespace
}  // namespace rk::testui
