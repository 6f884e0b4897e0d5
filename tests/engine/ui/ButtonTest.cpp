/*
 * Exercises a button with simulated pointer input, from hit testing through event bindings to the
 * colours it fades between. The fixture places one button turned by 90 degrees and binds its
 * press, release and click events to a probe that logs each call as text. Tests move or press the
 * pointer, step the game so that the button sees the change, then read the log, the button's state
 * or the image's tint. Positions are given in reference units and converted to screen pixels by
 * the scene helper.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"

namespace rk::testui {
namespace {

class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    SceneObject& b = ui.Element("Play", {400, -200});
    b.transform().SetLocalRotation(90);  // a turned button: 200 wide, 100 high in its axes
    image = &b.AddComponent<Image>();
    image->size = {200, 100};
    button = &b.AddComponent<Button>();
    UiEvents::Add(button->onClick, &ui.probe->object(), "UiProbe", "Clicked");
    UiEvents::Add(button->onClick, &ui.probe->object(), "", "Scroll", "-2");
    UiEvents::Add(button->onPress, &ui.probe->object(), "UiProbe", "Pressed");
    UiEvents::Add(button->onRelease, &ui.probe->object(), "UiProbe", "Released");
    UiEvents::Add(button->onRelease, &ui.probe->object(), "UiProbe", "Lock", "true");
    ui.game->Step(1);
  }
  UiScene ui;
  Image* image = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonTest, HitTestFollowsTheTransform) {
  struct Case {
    Vec2 ref;
    bool inside;
  };
  // Rotated by 90 degrees: the long side now runs vertically.
  const Case cases[] = {{{400, -200}, true}, {{440, -200}, true}, {{460, -200}, false},
                        {{400, -110}, true}, {{400, -90}, false}, {{400, -290}, true},
                        {{-400, 200}, false}};
  // After the turn the button covers x from 350 to 450 and y from -300 to -100. Without the
  // rotation (460, -200) would be inside and (400, -110) outside, so these two points catch a hit
  // test that ignores it. The last point mirrors the centre and catches flipped signs.
  for (const Case& c : cases) {
    const Vec2 world = ui.canvas->ScreenToWorld(ui.ToScreen(c.ref));
    EXPECT_EQ(button->HitTest(world), c.inside) << c.ref.x << "," << c.ref.y;
  }
}

TEST_F(ButtonTest, ClickPressAndReleaseCallEveryBindingInOrder) {
  ui.game->PointerDown(ui.ToScreen({400, -200}));
  ui.game->Step(1);
  EXPECT_EQ(ui.probe->calls, std::vector<std::string>{"Pressed"});
  EXPECT_EQ(button->CurrentState(), Button::State::Pressed);
  ui.game->PointerUp();
  ui.game->Step(1);
  // The release bindings run before the click bindings, although the fixture added the click ones
  // first.
  EXPECT_EQ(ui.probe->calls,
            (std::vector<std::string>{"Pressed", "Released", "Lock true", "Clicked", "Scroll -2"}));
}

TEST_F(ButtonTest, DraggingOffCancelsTheClickAndDisabledIgnoresPointers) {
  ui.game->PointerDown(ui.ToScreen({400, -200}));
  ui.game->Step(1);
  // The pointer leaves while still held down. The button must still report the release, so that
  // whatever was started on press can end.
  ui.game->input().SetMousePosition(ui.ToScreen({-500, 300}));
  ui.game->Step(1);
  ui.game->PointerUp();
  ui.game->Step(1);
  EXPECT_EQ(ui.probe->calls,
            (std::vector<std::string>{"Pressed", "Released", "Lock true"}));  // no click

  ui.probe->calls.clear();
  button->interactable = false;
  ui.game->Tap(ui.ToScreen({400, -200}));
  ui.game->Step(2);
  EXPECT_TRUE(ui.probe->calls.empty());
}

TEST_F(ButtonTest, ColourStatesFadeInRealTime) {
  button->fadeDuration = 0.1f;
  button->colorMultiplier = 1.0f;
  EXPECT_EQ(image->Tint(), button->normalColor);
  ui.game->game().time().SetTimeScale(0);  // the UI still works when the game is paused
  ui.game->PointerDown(ui.ToScreen({400, -200}));
  ui.game->Step(1);  // press registered; the fade starts next frame
  ui.game->Step(3);  // 0.05 s: halfway
  const float mid = (button->normalColor.r + button->pressedColor.r) / 2;
  EXPECT_NEAR(image->Tint().r, mid, 0.03f);
  // Nine frames of fading come to 0.15 s, past the 0.1 s duration, so the colour has to be exactly
  // the target.
  ui.game->Step(6);
  EXPECT_EQ(image->Tint(), button->pressedColor);
  ui.game->PointerUp();
  button->interactable = false;
  // No frame runs between this call and the check, so the disabled colour has to be applied at
  // once, without a fade.
  button->ApplyColors();
  EXPECT_EQ(image->Tint(), button->disabledColor);
  // The multiplier scales the state colour, unclamped in storage.
  button->colorMultiplier = 2.0f;
  EXPECT_FLOAT_EQ(button->TargetColor().r, button->disabledColor.r * 2.0f);
}

TEST_F(ButtonTest, MouseHoverHighlights) {
  ui.game->input().SetMousePosition(ui.ToScreen({400, -200}));
  ui.game->Step(1);
  EXPECT_EQ(button->CurrentState(), Button::State::Highlighted);
  // The origin is well left of the button's edge at x = 350.
  ui.game->input().SetMousePosition(ui.ToScreen({0, 0}));
  ui.game->Step(1);
  EXPECT_EQ(button->CurrentState(), Button::State::Normal);
}

}  // namespace
}  // namespace rk::testui
