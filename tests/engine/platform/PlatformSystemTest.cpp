#include "platform/PlatformSystem.h"

#include <gtest/gtest.h>

#include "engine/render/Presentation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiTestScene.h"
#include "platform/PlatformOverlay.h"
#include "platform/PlatformUiOverlay.h"

namespace rk {
namespace {

TEST(PlatformSystemTest, AnAdOverlayTakesThePointersUntilItCloses) {
  GameOptions o = TestGame::DefaultOptions();
  TestGame g(o);
  PlatformOptions po;
  po.dataDir = ::testing::TempDir() + "rk-platform-system";
  // Shorter than the 0.2 s run below, so the load is finished by the time Show is called.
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
  // The same tap as before now reaches the button, which shows that the overlay held back the
  // first one and not a wrong position.
  g.Tap({640, 320});
  g.Step(2);
  EXPECT_EQ(probe.calls, std::vector<std::string>{"Clicked"});
}

// Records the keys the game sees go down.
class KeyProbe : public Component {
 public:
  std::vector<std::string> seen;
  void Update() override {
    // If both keys go down in one frame, Escape is recorded before Return.
    for (const char* k : {"Escape", "Return"}) {
      if (game().input().GetKeyDown(k)) seen.push_back(k);
    }
  }
};

// Headless runs reach the stand-ins through automation (report.ui, --press) and players
// through keys; whatever the overlay takes never reaches the game below it.
TEST(PlatformSystemTest, AutomationAndKeysAnswerTheOverlaysInsteadOfTheScene) {
  TestGame g(TestGame::DefaultOptions());
  PlatformOptions po;
  po.dataDir = ::testing::TempDir() + "rk-platform-keys";
  po.ads.loadDelay = 0;
  auto& platform = g.game().AddService(std::make_unique<PlatformServices>(po, LogSink{}));
  g.game().AddSystem(std::make_unique<PlatformSystem>(platform));
  Presentation::Install(g.game());
  g.LoadEmptyScene();
  SceneObject& canvas = g.scene().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& b = g.scene().CreateObject("SceneButton", &canvas);
  b.AddComponent<Image>().size = {200, 200};
  b.AddComponent<Button>();
  auto& keys = g.scene().CreateObject("Keys").AddComponent<KeyProbe>();
  g.Step(1);
  // Without an overlay the scene's button can be pressed by name, which gives the later lists
  // something to differ from.
  EXPECT_EQ(ui_automation::PressableNames(g.game()), std::vector<std::string>{"SceneButton"});

  platform.ads().Initialize();
  platform.ads().Load(AdFormat::Rewarded, "r");
  g.Step(2);
  ASSERT_TRUE(platform.ads().Show("r"));
  g.Step(1);
  // The overlay's button replaces the scene's list instead of being added to it, so automation
  // cannot press what a player could not reach.
  EXPECT_EQ(ui_automation::PressableNames(g.game()),
            std::vector<std::string>{PlatformUiOverlay::kAdClose});
  const auto texts = ui_automation::VisibleTexts(g.game());
  ASSERT_FALSE(texts.empty());  // the opaque advertisement is all a player sees
  EXPECT_EQ(texts.front().text, "Advertisement");
  EXPECT_EQ(texts[1].text, "Placeholder rewarded video (simulated)");
  EXPECT_FALSE(ui_automation::PressByName(g.game(), "SceneButton"));
  g.Press("Escape");  // closes the advertisement, and the game never sees it
  g.Step(1);
  // The key is let go after the advertisement has closed, so the check below also covers the first
  // frame in which the game has its input back.
  g.Release("Escape");
  g.Step(1);
  EXPECT_FALSE(platform.ads().Showing());
  EXPECT_TRUE(keys.seen.empty());

  bool granted = false, closed = false;
  platform.review().Request([&](bool ok) { granted = ok; });
  g.Step(2);
  ASSERT_TRUE(granted);
  ASSERT_TRUE(platform.review().Launch([&] { closed = true; }));
  g.Step(1);
  // The comparison is ordered: the refusing button is listed before the rating one.
  EXPECT_EQ(
      ui_automation::PressableNames(g.game()),
      (std::vector<std::string>{PlatformUiOverlay::kReviewNotNow, PlatformUiOverlay::kReviewRate}));
  // The press answers the dialog inside the call, so the closed callback has run by the next line
  // without another step.
  EXPECT_TRUE(ui_automation::PressByName(g.game(), PlatformUiOverlay::kReviewRate));
  EXPECT_TRUE(closed);
  EXPECT_EQ(platform.review().RatingsGiven(), 1);
  g.Press("Escape");  // back to the game: the key reaches it again
  g.Step(1);
  EXPECT_EQ(keys.seen, std::vector<std::string>{"Escape"});
}

TEST(PlatformServicesTest, AdsModesShapeTheSimulatedProvider) {
  struct Case {
    const char* text;
    // What each mode should give: whether ads exist at all, whether the network counts as
    // reachable, and whether a load ends with the unit ready.
    bool available, reachable, loads;
  };
  // "fail" and "offline" both end without a loaded ad, but only "offline" also makes the network
  // unreachable. "none" takes the ads away and leaves the network up.
  for (const Case c : {Case{"on", true, true, true}, Case{"fail", true, true, false},
                       Case{"offline", true, false, false}, Case{"none", false, true, false}}) {
    SCOPED_TRACE(c.text);
    PlatformOptions po;
    po.dataDir = ::testing::TempDir() + "rk-platform-modes";
    po.ads.loadDelay = 0;
    ASSERT_TRUE(ParseAdsMode(c.text, po.adsMode));
    // The parsed mode must print as the same text, so ParseAdsMode and ToString have to change
    // together.
    EXPECT_STREQ(ToString(po.adsMode), c.text);
    PlatformServices p(po, LogSink{});
    EXPECT_EQ(p.adsAvailable(), c.available);
    EXPECT_EQ(p.reachability().Reachable(), c.reachable);
    if (!c.available) continue;
    p.ads().Initialize();
    p.ads().Load(AdFormat::Interstitial, "i");
    p.Update(0.1);
    EXPECT_EQ(p.ads().IsLoaded("i"), c.loads);
  }
  AdsMode m{};
  EXPECT_FALSE(ParseAdsMode("sometimes", m));
}

}  // namespace
}  // namespace rk
