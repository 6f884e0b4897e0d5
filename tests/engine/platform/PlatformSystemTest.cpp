#include "platform/PlatformSystem.h"

#include <gtest/gtest.h>

#include "engine/render/Presentation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"
#include "platform/PlatformOverlay.h"

namespace rk {
namespace {

TEST(PlatformSystemTest, AnAdOverlayTakesThePointersUntilItCloses) {
  GameOptions o = TestGame::DefaultOptions();
  TestGame g(o);
  PlatformOptions po;
  po.dataDir = ::testing::TempDir() + "rk-platform-system";
  po.ads.loadDelay = 0.1;
  auto& platform = g.game().AddService(std::make_unique<PlatformServices>(po, LogSink{}));
  g.game().AddSystem(std::make_unique<PlatformSystem>(platform));
  Presentation::Install(g.game());
  g.LoadEmptyScene();
  SceneObject& canvas = g.scene().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& b = g.scene().CreateObject("Button", &canvas);
  b.AddComponent<Image>().size = {400, 400};
  auto& button = b.AddComponent<Button>();
  auto& probe = g.scene().CreateObject("Probe").AddComponent<testui::UiProbe>();
  UiEvents::Add(button.onClick, &probe.object(), "UiProbe", "Clicked");

  platform.ads().Initialize();
  platform.ads().Load(AdFormat::Rewarded, "r");
  g.RunFor(0.2f);  // callbacks arrive on the loop
  ASSERT_TRUE(platform.ads().Show("r"));
  g.Step(1);
  g.Tap({640, 320});  // the button sits under the overlay
  g.Step(2);
  EXPECT_TRUE(probe.calls.empty());
  const PixelRect close = PlatformOverlay::AdCloseButton(1280, 640);
  g.Tap({close.x + close.w / 2, close.y + close.h / 2});
  g.Step(2);
  EXPECT_FALSE(platform.ads().Showing());
  g.Tap({640, 320});
  g.Step(2);
  EXPECT_EQ(probe.calls, std::vector<std::string>{"Clicked"});
}

}  // namespace
}  // namespace rk
