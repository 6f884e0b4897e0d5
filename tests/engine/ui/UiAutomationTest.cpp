// What headless runs report and press: visible texts, active buttons, scripted presses.
#include "engine/ui/UiAutomation.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScriptedPresses.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

namespace rk::testui {
namespace {

// One visible text and one pressable button, each beside variants that fail for a single reason:
// empty, fully transparent, far off the screen, on an inactive object or not interactable. A new
// element that players can see or press would change the counts the first test expects.
class UiAutomationTest : public ::testing::Test {
 protected:
  UiAutomationTest() {
    Label("Title", {0, 400}, "Levels");
    Label("Empty", {0, 300}, "");
    Label("Clear", {0, 200}, "transparent")->color = {1, 1, 1, 0};
    Label("Gone", {-9999, -9999}, "hidden far away");
    Label("Off", {0, 0}, "inactive object")->object().SetActive(false);
    play = MakeButton("Play", {300, -200});
    MakeButton("Locked", {0, -200})->interactable = false;
    MakeButton("Hidden", {-9999, -9999});
    MakeButton("Invisible", {-300, -200})->normalColor = {0, 0, 0, 0};
    ui.game->Step(1);
  }
  Text* Label(const std::string& name, Vec2 at, const std::string& s) {
    Text& t = ui.Element(name, at).AddComponent<Text>();
    t.text = s;
    return &t;
  }
  // Binds both events to the probe, so its calls show the order in which a press reaches the
  // button. The image gives the button its 200 by 100 area.
  Button* MakeButton(const std::string& name, Vec2 at) {
    SceneObject& o = ui.Element(name, at);
    o.AddComponent<Image>().size = {200, 100};
    Button& b = o.AddComponent<Button>();
    UiEvents::Add(b.onClick, &ui.probe->object(), "UiProbe", "Clicked");
    UiEvents::Add(b.onPress, &ui.probe->object(), "UiProbe", "Pressed");
    return &b;
  }
  // The game owns the added system; `script` only points into it and must not be used once
  // `ui.game` is gone.
  void Script(std::vector<ScriptedPress> presses) {
    script = &ui.game->game().AddSystem(std::make_unique<ScriptedPresses>(presses));
  }
  UiScene ui;
  Button* play = nullptr;
  ScriptedPresses* script = nullptr;
};

TEST_F(UiAutomationTest, ReportsOnlyWhatAPlayerSeesAndCanPress) {
  const auto texts = ui_automation::VisibleTexts(ui.game->game());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].object, "Title");
  EXPECT_EQ(texts[0].text, "Levels");
  const auto buttons = ui_automation::ActiveButtons(ui.game->game());
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0], play);
  // An inactive button is not found even by its exact name.
  EXPECT_EQ(ui_automation::FindActiveButton(ui.game->game(), "Locked"), nullptr);
}

TEST_F(UiAutomationTest, ScriptedPressesTakeTheClickPathAtTheirTimes) {
  // Default times: 0.5 s apart from the start; an explicit time sets the pace from there.
  Script({{"Play", std::nullopt}, {"Play", 2.0}, {"Play", std::nullopt}});
  // The presses fall at 0.5, 2.0 and 2.5 s: the last has no time of its own and follows the
  // explicit 2.0 by the default gap. The runs stop at about 0.45, 0.55, 2.05 and 2.55 s, on either
  // side of them.
  ui.game->RunFor(0.45f);
  EXPECT_TRUE(ui.probe->calls.empty());
  ui.game->RunFor(0.1f);
  EXPECT_EQ(ui.probe->calls, (std::vector<std::string>{"Pressed", "Clicked"}));
  ui.game->RunFor(1.5f);
  // Two calls for each press, Pressed and then Clicked, so two presses are done and one is left.
  EXPECT_EQ(ui.probe->calls.size(), 4u);
  EXPECT_FALSE(script->Finished());
  ui.game->RunFor(0.5f);
  EXPECT_TRUE(script->Finished());
  EXPECT_EQ(ui.probe->calls.size(), 6u);
  EXPECT_FALSE(script->Failed());
}

TEST_F(UiAutomationTest, APressOfNoActiveButtonStopsTheScriptNamingIt) {
  // Play is active and its time passes within the run, so only the failure at Locked can keep it
  // from being pressed.
  Script({{"Locked", 0.1}, {"Play", 0.2}});
  ui.game->RunFor(0.5f);
  EXPECT_TRUE(script->Failed());
  EXPECT_NE(script->error().find("\"Locked\""), std::string::npos);
  EXPECT_TRUE(ui.probe->calls.empty());  // the later press never runs
}

TEST(ScriptedPressParse, NameAndOptionalTime) {
  struct Case {
    const char* arg;
    bool ok;
    const char* name;
    double at;  // < 0: no time
  };
  // The last @ separates the time, so "Mail@home@1" keeps an @ in its name. An @ with nothing, a
  // negative number or a non-number after it is refused, as is an empty name.
  const Case cases[] = {{"Play", true, "Play", -1},
                        {"Play@2.5", true, "Play", 2.5},
                        {"Mail@home@1", true, "Mail@home", 1},
                        {"Play@", false, "", -1},
                        {"Play@-1", false, "", -1},
                        {"Play@x", false, "", -1},
                        {"@3", false, "", -1},
                        {"", false, "", -1}};
  for (const Case& c : cases) {
    ScriptedPress p;
    ASSERT_EQ(ScriptedPress::Parse(c.arg, p), c.ok) << c.arg;
    // After a refusal the contents of `p` are not checked.
    if (!c.ok) continue;
    EXPECT_EQ(p.name, c.name);
    // A negative `at` can stand for "no time" because Parse accepts no negative time.
    EXPECT_EQ(p.at.has_value(), c.at >= 0) << c.arg;
    if (p.at) {
      EXPECT_DOUBLE_EQ(*p.at, c.at);
    }
  }
}

}  // namespace
}  // namespace rk::testui
