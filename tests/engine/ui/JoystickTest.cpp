/*
 * Checks how a joystick turns a pointer offset, a finger or the arrow keys into a deflection
 * inside the unit circle. The maths is tested directly through DeflectionAt; the other tests use a
 * fixture whose stick sits at (-800, -300) with a radius of 150 and reports presses and releases
 * to the probe. Input is set first and takes effect in the next Step, so the assertions come after
 * one.
 */
#include "engine/ui/Joystick.h"

#include <gtest/gtest.h>

#include "engine/ui/UiTestScene.h"

namespace rk::testui {
namespace {

class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    SceneObject& j = ui.Element("Joystick", {-800, -300});
    stick = &j.AddComponent<Joystick>();
    stick->radius = 150;
    UiEvents::Add(stick->onPress, &ui.probe->object(), "UiProbe", "Pressed");
    UiEvents::Add(stick->onRelease, &ui.probe->object(), "UiProbe", "Released");
    ui.game->Step(1);
  }
  UiScene ui;
  Joystick* stick = nullptr;
};

TEST(JoystickMath, DeflectionIsClampedToTheUnitCircle) {
  struct Case {
    Vec2 local, want;
  };
  // An offset is divided by the radius, 75 / 150 = 0.5, and shortened to length 1 if it is longer.
  // The diagonal (300, 300) keeps its direction and becomes (0.7071, 0.7071).
  const Case cases[] = {{{0, 0}, {0, 0}},
                        {{75, 0}, {0.5f, 0}},
                        {{0, -150}, {0, -1}},
                        {{300, 0}, {1, 0}},
                        {{300, 300}, {0.7071f, 0.7071f}}};
  for (const Case& c : cases) {
    const Vec2 d = Joystick::DeflectionAt(c.local, 150);
    EXPECT_NEAR(d.x, c.want.x, 1e-3);
    EXPECT_NEAR(d.y, c.want.y, 1e-3);
  }
  // A zero radius gives no deflection instead of a division by zero.
  EXPECT_EQ(Joystick::DeflectionAt({10, 10}, 0), Vec2{});
}

TEST_F(JoystickTest, MouseDragDeflectsAndFeedsTheAxes) {
  ui.game->PointerDown(ui.ToScreen({-800 + 75, -300}));
  ui.game->Step(1);
  EXPECT_TRUE(stick->IsPressed());
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-3);
  EXPECT_NEAR(ui.game->input().GetAxis("Horizontal"), 0.5f, 1e-3);
  ui.game->input().SetMousePosition(ui.ToScreen({-800, -300 + 600}));  // far above: clamped
  ui.game->Step(1);
  EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-3);
  EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-3);
  ui.game->PointerUp();
  ui.game->Step(1);
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_EQ(stick->Deflection(), Vec2{});
  EXPECT_EQ(ui.game->input().GetAxis("Vertical"), 0.0f);
  // Dragging while held adds no further Pressed call.
  EXPECT_EQ(ui.probe->calls, (std::vector<std::string>{"Pressed", "Released"}));
}

TEST_F(JoystickTest, TouchOutsideTheAreaIsIgnoredAndASecondFingerCanHoldIt) {
  ui.game->input().TouchDown(1, ui.ToScreen({500, 300}));  // another finger elsewhere
  ui.game->Step(1);
  EXPECT_FALSE(stick->IsPressed());
  // Exactly one radius to the left still counts as inside the area and gives -150 / 150 = -1.
  ui.game->input().TouchDown(2, ui.ToScreen({-800 - 150, -300}));
  ui.game->Step(1);
  EXPECT_TRUE(stick->IsPressed());
  EXPECT_NEAR(stick->Horizontal(), -1.0f, 1e-3);
  ui.game->input().TouchUp(1);  // the other finger leaving does not release the stick
  ui.game->Step(1);
  EXPECT_TRUE(stick->IsPressed());
  ui.game->input().TouchUp(2);
  ui.game->Step(1);
  EXPECT_FALSE(stick->IsPressed());
  EXPECT_EQ(ui.probe->calls, (std::vector<std::string>{"Pressed", "Released"}));
}

TEST_F(JoystickTest, KeysMoveTheHandleWhenUntouched) {
  ui.game->Press("Left");
  ui.game->Step(1);
  EXPECT_EQ(stick->Deflection(), Vec2{});  // off by default
  ui.game->Release("Left");
  stick->keyboard = true;
  ui.game->Press("Left");
  ui.game->Press("Up");
  ui.game->Step(1);
  // Left and Up together make (-1, 1), which is scaled to length 1 like a drag.
  EXPECT_NEAR(stick->Horizontal(), -0.7071f, 1e-3);
  EXPECT_NEAR(stick->Vertical(), 0.7071f, 1e-3);
  EXPECT_EQ(ui.game->input().GetAxis("Horizontal"), -1.0f);  // the keys' own axis
  ui.game->Release("Left");
  ui.game->Release("Up");
  ui.game->Step(1);
  EXPECT_EQ(stick->Deflection(), Vec2{});
}

}  // namespace
}  // namespace rk::testui
