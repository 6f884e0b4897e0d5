/*
 * Checks how a canvas maps its 1080-unit reference height to pixels and world units, on several
 * screen shapes and when it follows another camera. Each test places elements, steps a frame so
 * the layout is applied, and compares the resulting transforms.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"

namespace rk::testui {
namespace {

TEST(CanvasTest, ScalesToMatchHeightOnEveryAspect) {
  for (Vec2 screen :
       {Vec2{1280, 640}, Vec2{1920, 1080}, Vec2{1080, 1920}, Vec2{2400, 1080}, Vec2{800, 600}}) {
    UiScene ui(screen);
    SceneObject& e = ui.Element("Corner", {540, 270});
    ui.game->Step(1);
    const Canvas& c = *ui.canvas;
    EXPECT_FLOAT_EQ(c.PixelScale(), screen.y / 1080.0f);
    // At 1080 x 1920 this is 607.5, so the element at x = 540 lies beyond the right edge; its
    // mapping must hold there too.
    EXPECT_NEAR(c.ReferenceWidth(), 1080.0f * screen.x / screen.y, 1e-2);
    // World units: 1080 reference units are the canvas camera's full view height.
    EXPECT_NEAR(c.UnitScale() * 1080.0f, 2.0f * c.orthographicSize, 1e-4);
    const Vec3 w = e.transform().position();
    const Vec2 px = c.Projection().WorldToScreen(w.xy());
    const Vec2 want = ui.ToScreen({540, 270});
    EXPECT_NEAR(px.x, want.x, 1e-2) << screen.x << "x" << screen.y;
    EXPECT_NEAR(px.y, want.y, 1e-2) << screen.x << "x" << screen.y;
  }
}

TEST(CanvasTest, FollowsItsRenderCameraAndHidesFarAwayElements) {
  UiScene ui;
  SceneObject& camObj = ui.game->scene().CreateObject("Main Camera A");
  auto& cam = camObj.AddComponent<Camera>();
  cam.orthographicSize = 8;
  camObj.transform().SetPosition({30, -4, -10});
  ui.canvas->renderCamera = &camObj;
  SceneObject& shown = ui.Element("Shown", {0, 0});
  auto& img = shown.AddComponent<Image>();
  SceneObject& hidden = ui.Element("Hidden", {0, 0});
  auto& hiddenImg = hidden.AddComponent<Image>();
  ui.game->Step(1);
  hidden.transform().SetPosition({-9999, -9999, 0});  // the game's way of hiding
  ui.game->Step(1);
  // The camera shows 2 * 8 = 16 world units over the full height. The element at reference (0, 0)
  // therefore lands on the camera's own centre, (30, -4).
  EXPECT_NEAR(ui.canvas->UnitScale(), 16.0f / 1080.0f, 1e-6);
  EXPECT_NEAR(shown.transform().position().x, 30.0f, 1e-4);
  EXPECT_NEAR(shown.transform().position().y, -4.0f, 1e-4);
  EXPECT_TRUE(img.VisibleOnScreen());
  EXPECT_FALSE(hiddenImg.VisibleOnScreen());
}

}  // namespace
}  // namespace rk::testui
