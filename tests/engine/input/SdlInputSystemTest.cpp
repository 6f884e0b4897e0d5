/*
 * Applies InputEvents to a game by hand through SdlInputSystem and checks what the game then sees
 * in its InputState and services. Presses land at once, but a release in the same frame is held
 * until BeginFrame of the next one, so a quick tap is still seen as down for a frame. Focus
 * changes take the same Apply path and reach input, sound and components.
 */
#include "engine/input/SdlInputSystem.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputState.h"
#include "engine/input/WindowFocus.h"
#include "engine/render/Presentation.h"
#include "engine/testing/TestGame.h"
#include "engine/ui/UiTestScene.h"

namespace rk {
namespace {

InputEvent Ev(InputEvent::Kind k, std::string key = {}, int pointer = 0, Vec2 at = {}) {
  InputEvent e;
  e.kind = k;
  e.key = std::move(key);
  e.pointer = pointer;
  e.position = at;
  return e;
}

TEST(SdlInputSystemTest, QuickTapsAreSplitOverTwoFrames) {
  TestGame g;
  g.LoadEmptyScene();
  SdlInputSystem feeder;  // applied by hand: no SDL event queue in tests
  InputState& in = g.input();
  using K = InputEvent::Kind;
  feeder.Apply(g.game(), Ev(K::KeyDown, "Space"));
  feeder.Apply(g.game(), Ev(K::KeyUp, "Space"));  // same frame: held back
  EXPECT_TRUE(in.GetKeyDown("Space"));
  EXPECT_TRUE(in.GetKey("Space"));
  InputEvent down = Ev(K::MouseButtonDown, {}, 0, {10, 20});
  feeder.Apply(g.game(), down);
  // The release copies the press, so button and position match and only the kind differs.
  InputEvent up = down;
  up.kind = K::MouseButtonUp;
  feeder.Apply(g.game(), up);
  ASSERT_EQ(in.TouchCount(), 1);  // the mouse is touch 0
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::kBegan);
  feeder.Apply(g.game(), Ev(K::PointerDown, {}, 1, {5, 5}));
  feeder.Apply(g.game(), Ev(K::PointerUp, {}, 1));
  // Still two touches, the mouse and finger 1, because the finger's release is held back as well.
  EXPECT_EQ(in.TouchCount(), 2);
  // EndFrame has to close the frame that saw the presses before BeginFrame applies the held
  // releases; the two calls stand in for a frame change.
  in.EndFrame();
  feeder.BeginFrame(g.game());  // next frame: the held releases land
  EXPECT_TRUE(in.GetKeyUp("Space"));
  EXPECT_FALSE(in.GetKey("Space"));
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  for (const Touch& t : in.touches()) EXPECT_EQ(t.phase, TouchPhase::kEnded);
}

TEST(SdlInputSystemTest, GamepadSticksFeedAxesAndQuitIsRequested) {
  TestGame g;
  g.LoadEmptyScene();
  SdlInputSystem feeder;
  InputEvent e;
  e.kind = InputEvent::Kind::Axis;
  e.axis = "Horizontal2";
  e.value = -0.5f;
  feeder.Apply(g.game(), e);
  // The axis value arrives unchanged, as dead zone and sensitivity are applied earlier, in the
  // translator.
  EXPECT_FLOAT_EQ(g.input().GetAxis("Horizontal2"), -0.5f);
  feeder.Apply(g.game(), Ev(InputEvent::Kind::Quit));
  EXPECT_TRUE(g.game().QuitRequested());
}

// Asks to be told about focus changes through the registered operation.
class FocusProbe : public Component {
 public:
  std::vector<bool> seen;
  // Not an override: it is reached by its registered name, and the list keeps the order of the
  // calls.
  void OnApplicationFocus(bool focused) { seen.push_back(focused); }
};

TEST(WindowFocusTest, LossReleasesInputMutesSoundAndTellsTheGame) {
  TestGame g;
  Presentation::Install(g.game());
  g.LoadEmptyScene();
  auto& probe = g.scene().CreateObject("Level").AddComponent<FocusProbe>();
  SdlInputSystem feeder;
  g.Press("Up");
  // A held stick sends no new event on focus loss, so its axis source must be cleared along with
  // the keys, or the game would keep steering.
  g.input().SetAxisSource("Horizontal", "joystick", 1);
  feeder.Apply(g.game(), Ev(InputEvent::Kind::FocusLost));
  WindowFocus* focus = g.game().Service<WindowFocus>();
  ASSERT_NE(focus, nullptr);
  EXPECT_FALSE(focus->Focused());
  EXPECT_TRUE(focus->FocusLost());
  EXPECT_FALSE(g.input().GetKey("Up"));
  EXPECT_EQ(g.input().GetAxis("Horizontal"), 0.0f);
  EXPECT_TRUE(g.game().Service<AudioSystem>()->mixer().Muted());
  feeder.Apply(g.game(), Ev(InputEvent::Kind::FocusGained));
  EXPECT_FALSE(g.game().Service<AudioSystem>()->mixer().Muted());
  // Exactly one call per change, loss first.
  EXPECT_EQ(probe.seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(g.LogContains("Window focus lost"));
}

}  // namespace
}  // namespace rk

RK_REGISTER_COMPONENT(rk::FocusProbe, [](rk::TypeBuilder<rk::FocusProbe>& t) {
  t.Operation("OnApplicationFocus", &rk::FocusProbe::OnApplicationFocus);
});
