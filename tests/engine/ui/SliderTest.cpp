/*
 * Checks that dragging along a slider changes its value, its fill image and the bound probe
 * operation together, and that SetValue applies rounding and reports changes only. A separate test
 * checks how a gradient picks colours between its keys, with and without explicit times.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"

namespace rk::testui {
namespace {

TEST(SliderTest, DragSetsTheValueAndBindingsGetIt) {
  UiScene ui;
  SceneObject& s = ui.Element("Volume", {0, -300});
  auto& slider = s.AddComponent<Slider>();
  slider.size = {600, 40};
  slider.minValue = 0;
  slider.maxValue = 10;
  auto& fill = ui.Element("Fill", {0, 0}).AddComponent<Image>();
  slider.fillImage = &fill;
  UiEvents::Add(slider.onValueChanged, &ui.probe->object(), "UiProbe", "Volume");
  ui.game->Step(1);
  // The track is 600 wide and centred, so it runs from -300 to 300: (150 + 300) / 600 = 0.75,
  // which is 7.5 in the range 0 to 10.
  ui.game->PointerDown(ui.ToScreen({150, -300}));  // three quarters along the track
  ui.game->Step(1);
  EXPECT_NEAR(slider.value, 7.5f, 0.05f);
  EXPECT_NEAR(slider.NormalizedValue(), 0.75f, 0.005f);
  EXPECT_NEAR(fill.fillAmount, 0.75f, 0.005f);
  ui.game->input().SetMousePosition(ui.ToScreen({900, -300}));  // beyond the end: clamped
  ui.game->Step(1);
  ui.game->PointerUp();
  ui.game->Step(1);
  EXPECT_FLOAT_EQ(slider.value, 10.0f);
  // One call for the press and one for the drag; the release leaves the value alone and adds none.
  ASSERT_EQ(ui.probe->calls.size(), 2u);
  EXPECT_EQ(ui.probe->calls.back(), "Volume 10.000000");

  slider.wholeNumbers = true;
  slider.SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider.value, 3.0f);
  slider.SetValue(3.0f);  // unchanged: no call
  EXPECT_EQ(ui.probe->calls.size(), 3u);
  // NaN does not stick as the value: it becomes 0, the minimum here.
  slider.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider.value, 0.0f);
}

TEST(SliderTest, GradientBlendsBetweenKeys) {
  // Without times the keys are evenly spaced at 0, 0.5 and 1, so 0.25 is halfway from red to
  // yellow.
  Gradient g{{Color{1, 0, 0, 1}, Color{1, 1, 0, 1}, Color{0, 1, 0, 1}}, {}};
  EXPECT_EQ(g.Evaluate(0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(g.Evaluate(1), (Color{0, 1, 0, 1}));
  EXPECT_NEAR(g.Evaluate(0.25f).g, 0.5f, 1e-5);
  EXPECT_NEAR(g.Evaluate(0.75f).r, 0.5f, 1e-5);
  // With the middle key moved to 0.9, halfway to yellow is now 0.45.
  g.times = {0, 0.9f, 1};
  EXPECT_NEAR(g.Evaluate(0.45f).g, 0.5f, 1e-5);
  EXPECT_EQ(g.Evaluate(-3), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Gradient{}.Evaluate(0.5f), (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace rk::testui
