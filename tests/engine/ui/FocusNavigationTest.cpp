// Keyboard and gamepad navigation of the buttons on screen.
#include "engine/ui/FocusNavigation.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"

namespace rk::testui {
namespace {

// Holds the buttons, the navigation component and a probe that logs clicks. Tests send whole key
// strokes and identify the focused button by name. The scene owns the objects; the pointers here
// only refer to them.
class FocusNavigationTest : public ::testing::Test {
 protected:
  // A 2 x 2 grid of buttons and a dialog (hidden far away) with OK and Close.
  FocusNavigationTest() {
    for (auto [name, x, y] : {std::tuple{"TopLeft", -300, 200},
                              {"TopRight", 300, 200},
                              {"BottomLeft", -300, -200},
                              {"BottomRight", 300, -200}}) {
      MakeButton(ui.canvas->object(), name, {static_cast<float>(x), static_cast<float>(y)});
    }
    dialog = &ui.Element("Dialog", {-9999, -9999});
    auto& group = dialog->AddComponent<FocusGroup>();
    // Names the button before it exists: Close is created two lines below, so the group has to
    // look it up later.
    group.cancelButton = "Close";
    MakeButton(*dialog, "Ok", {-150, 0});
    MakeButton(*dialog, "Close", {150, 0});
    nav = &ui.game->scene().CreateObject("Navigation").AddComponent<FocusNavigation>();
    ui.game->Step(1);
  }
  void MakeButton(SceneObject& parent, const std::string& name, Vec2 at) {
    SceneObject& o = ui.game->scene().CreateObject(name, &parent);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    o.AddComponent<Image>().size = {200, 100};
    Button& b = o.AddComponent<Button>();
    // The probe records "Scroll i" with i the button's index in `names`.
    UiEvents::Add(b.onClick, &ui.probe->object(), "UiProbe", "Scroll",
                  std::to_string(names.size()));
    // Comes after the binding has taken names.size() as its argument, so indices start at 0. The
    // grid takes 0 to 3, Ok is 4 and Close is 5.
    names.push_back(name);
    UiEvents::Add(b.onClick, &ui.probe->object(), "UiProbe", "Clicked");
  }
  // Press and release each get a frame of their own, so calling this twice with the same key
  // counts as two separate strokes.
  void Key(const char* key) {
    ui.game->Press(key);
    ui.game->Step(1);
    ui.game->Release(key);
    ui.game->Step(1);
  }
  std::string FocusedName() const { return nav->Focused() ? nav->Focused()->object().name() : ""; }
  UiScene ui;
  SceneObject* dialog = nullptr;
  FocusNavigation* nav = nullptr;
  std::vector<std::string> names;
};

TEST_F(FocusNavigationTest, TabAndArrowsMoveTheFocusAndShowARing) {
  EXPECT_EQ(FocusedName(), "");
  struct Case {
    const char* key;
    const char* focused;
  };
  // Each row starts from the focus left by the row before, so the order matters. Tab follows the
  // order in which the buttons were created, while the arrows go by position.
  const Case cases[] = {{"Tab", "TopLeft"},
                        {"Tab", "TopRight"},
                        {"Tab", "BottomLeft"},
                        {"Right", "BottomRight"},
                        {"Up", "TopRight"},
                        {"Up", "TopRight"},  // nothing above
                        {"Gamepad Dpleft", "TopLeft"},
                        {"Down", "BottomLeft"}};
  for (const Case& c : cases) {
    Key(c.key);
    EXPECT_EQ(FocusedName(), c.focused) << c.key;
  }
  // Shift+Tab goes back, wrapping around at the start.
  ui.game->Press("Left Shift");
  // Shift stays held across all three strokes, since Key releases only the key it was given.
  Key("Tab");
  EXPECT_EQ(FocusedName(), "TopRight");
  // From TopRight the first stroke reaches TopLeft, and the second wraps round to BottomRight.
  Key("Tab");
  Key("Tab");
  EXPECT_EQ(FocusedName(), "BottomRight");
  ui.game->Release("Left Shift");
  SceneObject* ring = nav->Focused()->object().FindChild("FocusRing");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(nav->Focused()->CurrentState(), Button::State::Highlighted);
}

TEST_F(FocusNavigationTest, EnterPressesAndTheDialogInFrontKeepsTheFocusUntilEscape) {
  Key("Tab");
  Key("Return");
  EXPECT_EQ(ui.probe->calls, (std::vector<std::string>{"Scroll 0", "Clicked"}));
  dialog->transform().SetLocalPosition({0, 0, 0});  // the dialog opens
  ui.game->Step(15);
  EXPECT_EQ(FocusedName(), "") << "TopLeft is still on screen, but behind the dialog";
  Key("Return");
  // The count is still the two calls from the first Return: with no focus the key presses nothing,
  // not even the button behind the dialog.
  EXPECT_EQ(ui.probe->calls.size(), 2u);
  // Three strokes over two buttons show that Tab wraps inside the dialog instead of leaving it.
  for (const char* want : {"Ok", "Close", "Ok"}) {
    Key("Tab");
    EXPECT_EQ(FocusedName(), want) << "only the dialog's buttons are visited";
  }
  ui.probe->calls.clear();
  // The focus is on Ok at this point, yet Close is clicked: cancelling goes by the group's named
  // button and not by the focus.
  Key("Gamepad B");
  EXPECT_EQ(ui.probe->calls.back(), "Clicked");
  EXPECT_EQ(ui.probe->calls.front(), "Scroll 5");  // Close
  // The buttons are bound only to the probe, so clicking Close does not hide the dialog and the
  // test has to move it away.
  dialog->transform().SetLocalPosition({-9999, -9999, 0});
  ui.game->Step(1);
  EXPECT_EQ(FocusedName(), "") << "the focus goes with its hidden button";
  ui.probe->calls.clear();
  Key("Escape");  // no dialog in front: nothing to cancel
  EXPECT_TRUE(ui.probe->calls.empty());
}

}  // namespace
}  // namespace rk::testui
