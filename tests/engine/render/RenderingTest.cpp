/*
 * Covers what reaches the screen and what is skipped: culling against one or more cameras, line
 * bounds, the choice of SDL renderer, pixels read back from a software frame, and halos at
 * different quality levels. The scene tests install the presentation layer in a TestGame, build
 * cameras and objects, and step a frame before reading visibility flags or triangle counts, since
 * changes to transforms show there only after a step. The SDL tests open a hidden window on the
 * dummy driver and draw to its renderer directly, without a game.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestGame.h"

namespace rk {
namespace {

TEST(RenderingTest, VisibilityFollowsCamerasAndColoursClampOnlyAtDraw) {
  TestGame g;
  RenderSystem& render = Presentation::Install(g.game());
  g.LoadEmptyScene();
  SceneObject& camObj = g.scene().CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.AddComponent<Camera>().orthographicSize = 5;  // 20 x 10 units on 1280 x 640
  SceneObject& a = g.scene().CreateObject("Near");
  auto& near = a.AddComponent<SpriteRenderer>();
  near.color = {1.6f, 0.8f, -0.4f, 1};  // kept as written
  SceneObject& b = g.scene().CreateObject("Far");
  // The view ends at x = 10, so this centre lies two units past its right edge.
  b.transform().SetPosition({12, 0, 0});
  auto& far = b.AddComponent<SpriteRenderer>();
  g.Step(1);
  EXPECT_TRUE(near.VisibleOnScreen());
  EXPECT_FALSE(far.VisibleOnScreen());
  EXPECT_FLOAT_EQ(near.color.r, 1.6f);
  EXPECT_EQ(DrawContext::ToByte(1.6f), 255);
  EXPECT_EQ(DrawContext::ToByte(-0.4f), 0);
  // A second camera looking elsewhere makes the far sprite visible too.
  SceneObject& cam2 = g.scene().CreateObject("Main Camera A");
  cam2.AddComponent<Camera>().depth = 1;
  cam2.transform().SetPosition({12, 0, -10});
  g.Step(1);
  EXPECT_TRUE(far.VisibleOnScreen());
  // The second camera has the greater depth and a similar name but no MainCamera tag, and the
  // tagged one stays the main camera.
  EXPECT_EQ(Camera::Main(g.scene()), camObj.Get<Camera>());
  EXPECT_GT(render.renderer().Stats().triangles, 0);

  // An emitter with no live particles is visible where it would emit (pause-when-hidden
  // logic can then play it again).
  SceneObject& cloud = g.scene().CreateObject("Cloud");
  cloud.transform().SetPosition({30, 0, 0});
  auto& gas = cloud.AddComponent<ParticleSystem>();
  gas.playOnAwake = false;
  g.Step(1);
  EXPECT_FALSE(gas.VisibleOnScreen());
  // Back inside the first camera's view. The emitter still has no particles, so its visibility has
  // to come from its position.
  cloud.transform().SetPosition({1, 1, 0});
  g.Step(1);
  EXPECT_TRUE(gas.VisibleOnScreen());
  EXPECT_EQ(gas.ParticleCount(), 0);
}

TEST(RenderingTest, ALargeSpriteIsCulledByItsMeshFromTheFirstFrame) {
  TestGame g;
  RenderSystem& render = Presentation::Install(g.game());
  g.LoadEmptyScene();
  // The rectangle is 40 units wide, twice the width of the view, so its centre can be off screen
  // while one end is still in sight. At x = 25 it spans 5 to 45.
  render.sprites().LoadJson(nlohmann::json::parse(R"({"band": {"parts": [{"rect": [40, 2]}]}})"),
                            "test");
  SceneObject& camObj = g.scene().CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.AddComponent<Camera>().orthographicSize = 5;  // x in [-10, 10]
  SceneObject& o = g.scene().CreateObject("Band");
  o.transform().SetPosition({25, 0, 0});  // centre out of view, left end at x = 5
  auto& band = o.AddComponent<SpriteRenderer>();
  band.sprite.name = "band";
  render.SetDrawEnabled(false);  // bounds must not depend on an earlier draw
  g.Step(1);
  EXPECT_TRUE(band.VisibleOnScreen());
  render.SetDrawEnabled(true);
  g.Step(1);
  EXPECT_TRUE(band.VisibleOnScreen());
  // A shift of six units is enough to move the whole band out: 31 - 20 = 11, just past the edge at
  // 10.
  o.transform().SetPosition({31, 0, 0});  // left end at x = 11
  g.Step(1);
  EXPECT_FALSE(band.VisibleOnScreen());
}

TEST(RenderingTest, LinePointsByIndexInLocalAndWorldSpace) {
  TestGame g;
  Presentation::Install(g.game());
  g.LoadEmptyScene();
  SceneObject& o = g.scene().CreateObject("Border");
  o.transform().SetPosition({2, 0, 0});
  o.transform().SetLocalScale({2, 2, 1});
  auto& line = o.AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(0, {0, 0, 0});
  line.SetPosition(1, {1, 0, 0});
  line.SetPosition(5, {9, 9, 0});  // out of range: ignored
  EXPECT_EQ(line.GetPosition(1).x, 1.0f);
  // Reading past the end gives a zero point instead of failing, and shows that the write to index
  // 5 did not grow the line.
  EXPECT_EQ(line.GetPosition(7).x, 0.0f);
  Vec2 lo, hi;
  line.useWorldSpace = false;  // follows the object's position and scale
  ASSERT_TRUE(line.WorldBounds(&lo, &hi));
  // The local point 1 is scaled by 2 and moved by 2, giving 4. The extra 0.1 is the same in the
  // world-space case below, so the object's scale does not widen it.
  EXPECT_NEAR(hi.x, 4.0f + 0.1f, 1e-4);
  line.useWorldSpace = true;
  ASSERT_TRUE(line.WorldBounds(&lo, &hi));
  // In world space the same point stays at 1, whatever the object's position and scale.
  EXPECT_NEAR(hi.x, 1.0f + 0.1f, 1e-4);
}

TEST(RenderingTest, AWindowWithoutTheWantedRendererFallsBackToSoftwareAndSaysWhy) {
  // The dummy video driver has no GL: "gl" and "auto" both end in software, with the reason.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  const std::pair<const char*, const char*> cases[] = {
      {"gl", "Renderer: software (gl unavailable: "},
      {"auto", "Renderer: software"},
      {"software", "Renderer: software"}};
  for (const auto& [wanted, note] : cases) {
    WindowOptions o;
    o.width = 64;
    o.height = 32;
    o.hidden = true;
    o.renderer = wanted;
    std::string error;
    auto window = SdlWindow::Open(o, &error);
    ASSERT_NE(window, nullptr) << wanted << ": " << error;
    // rfind with a start of 0 can match only at the beginning, which makes this a prefix test. The
    // wording of the reason after the bracket is left open.
    EXPECT_EQ(window->RendererNote().rfind(note, 0), 0u)
        << wanted << ": " << window->RendererNote();
    window->renderer().BeginFrame(0, 0, 0);  // and it draws
    window->renderer().EndFrame();
  }
}

TEST(RenderingTest, SdlSoftwareRendererDrawsAndReadsBackOnTheDummyDriver) {
  // SDL reads this hint when its video subsystem starts, so it has to be set before the window is
  // opened.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  WindowOptions o;
  o.width = 64;
  o.height = 32;
  o.hidden = true;
  o.software = true;
  std::string error;
  auto window = SdlWindow::Open(o, &error);
  ASSERT_NE(window, nullptr) << error;
  SdlRenderer& r = window->renderer();
  // Switched on before the frame begins, because the pixels are read only after EndFrame.
  r.SetCapture(true);
  r.BeginFrame(0, 0, 255);
  // Each vertex holds a pixel position followed by red, green, blue and alpha. The slanted edge
  // runs from (64, 0) to (0, 32), so (2, 2) is well inside the triangle and (62, 30) well outside.
  const RenderVertex v[3] = {
      {0, 0, 255, 0, 0, 255}, {64, 0, 255, 0, 0, 255}, {0, 32, 255, 0, 0, 255}};
  const int idx[3] = {0, 1, 2};
  r.DrawTriangles(v, idx);
  r.DrawText(TextDraw{"Hi", 48, 24, 12});
  r.EndFrame();
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r.ReadPixels(&px, &w, &h));
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 32);
  // Rows are packed without padding, four bytes per pixel, from the top down: pixel (2, 2) starts
  // at byte (2 * 64 + 2) * 4 = 520.
  auto at = [&](int x, int y) { return &px[static_cast<std::size_t>((y * w + x) * 4)]; };
  EXPECT_EQ(at(2, 2)[0], 255);  // red triangle, top left
  EXPECT_EQ(at(2, 2)[2], 0);
  EXPECT_EQ(at(62, 30)[2], 255);  // blue background, bottom right
  EXPECT_EQ(r.Stats().texts, 1);
  float w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  r.MeasureText("Wide line", 16, false, &w1, &h1);
  r.MeasureText("Wide line\nab", 16, false, &w2, &h2);
  EXPECT_FLOAT_EQ(w2, w1);  // the longest line sets the width
  // Height counts lines, however short: the two letters after the break add a full line.
  EXPECT_FLOAT_EQ(h2, 2 * h1);
}

}  // namespace
}  // namespace rk

namespace rk {
namespace {

TEST(RenderingTest, HalosFollowTheQualityLevelAndDropOutAtTheLowest) {
  TestGame g;
  RenderSystem& render = Presentation::Install(g.game());
  render.sprites().LoadJson(nlohmann::json::parse(R"({"spark": {"parts": [
      {"circle": [0, 0], "radius": 0.2, "segments": 12, "fill": "#FFC040", "glow": 2}]}})"),
                            "test.json");
  g.LoadEmptyScene();
  SceneObject& camObj = g.scene().CreateObject("Main Camera");
  camObj.AddComponent<Camera>().orthographicSize = 5;
  g.scene().CreateObject("Spark").AddComponent<SpriteRenderer>().sprite.name = "spark";
  const int halo = render.sprites().Get("spark")->glow.TriangleCount();
  // With an empty halo the two frames would be expected to match, and the final comparison would
  // prove nothing.
  ASSERT_GT(halo, 0);
  g.game().quality().SetLevel(5);
  g.Step(1);
  const int full = render.renderer().Stats().triangles;
  // Nothing else in the scene changes between the two frames, so the drop in triangles must be
  // exactly the halo's.
  g.game().quality().SetLevel(0);
  g.Step(1);
  EXPECT_EQ(render.renderer().Stats().triangles, full - halo);
}

}  // namespace
}  // namespace rk
