// Play tooltips: shown when their subject comes into view, after a death or on a signal;
// pausing the game and resuming at the scale it ran at; dismissed by click, key or gamepad;
// one at a time and each once.
#include <gtest/gtest.h>

#include "engine/core/Game.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Presentation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestGame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "game/level/LevelEvents.h"
#include "game/player/CameraFollow.h"
#include "game/world/PlayTooltip.h"

namespace rk::game::testing {
namespace {

class PlayTooltipTest : public ::testing::Test {
 protected:
  PlayTooltipTest() {
    Presentation::Install(game.game());
    NewScene();
  }

  // An empty scene with the camera and the rocket.
  void NewScene() {
    game.LoadEmptyScene();
    SceneObject& cam = game.scene().CreateObject("MainCamera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -20});
    cam.AddComponent<Camera>().orthographicSize = 6.0f;
    follow = &cam.AddComponent<CameraFollow>();
    rocket = &game.scene().CreateObject("Rocket");
    rocket->SetTag("Player");
    rocket->AddComponent<SpriteRenderer>();
  }

  // A subject with a sprite at `at` and a tooltip on it.
  PlayTooltip& Subject(const std::string& name, Vec2 at, const std::string& text) {
    SceneObject& o = game.scene().CreateObject(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.AddComponent<SpriteRenderer>();
    PlayTooltip& t = o.AddComponent<PlayTooltip>();
    t.textToDisplay = text;
    return t;
  }

  SceneObject* Canvas() { return game.Find(PlayTooltip::kCanvasName); }
  float Scale() { return game.game().time().timeScale(); }
  std::string Shown() {
    SceneObject* c = Canvas();
    SceneObject* text = c != nullptr ? c->FindChild("TooltipDialog/TooltipText") : nullptr;
    return text != nullptr ? text->Get<Text>()->text : "";
  }
  void Dismiss() {
    Button* b = ui_automation::FindActiveButton(game.game(), "TooltipDismissButton");
    ASSERT_NE(b, nullptr);
    ui_automation::Press(*b);
    game.Step(1);
  }

  TestGame game;
  CameraFollow* follow = nullptr;
  SceneObject* rocket = nullptr;
};

TEST_F(PlayTooltipTest, SubjectInViewTurnsTheCameraThenPausesFramedAndResumesAtItsScale) {
  PlayTooltip& tip = Subject("Probe", {3, 2}, "A probe. Shoot it!");
  game.game().time().SetTimeScale(0.3f);  // the start countdown's slow motion
  game.RunFor(0.8f);                      // the first look at 0.2 s of game time sees it
  EXPECT_EQ(follow->target.get(), &tip.object());
  EXPECT_EQ(Canvas(), nullptr);
  game.RunFor(1.0f / 0.3f);  // tooltipDelay 1 s of game time
  ASSERT_NE(Canvas(), nullptr);
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_EQ(Shown(), "A probe. Shoot it!");
  // The frame is drawn around the subject (in world units, within a fraction of a unit).
  SceneObject* borders = Canvas()->FindChild("TooltipBorders");
  game.Step(1);
  EXPECT_NEAR(borders->transform().position().x, 3.0f, 0.05f);
  EXPECT_NEAR(borders->transform().position().y, 2.0f, 0.05f);
  const std::string dismiss =
      Canvas()
          ->FindChild("TooltipDialog/TooltipDismissButton/TooltipDismissText")
          ->Get<Text>()
          ->text;
  EXPECT_TRUE(dismiss == "Great!" || dismiss == "Fantastic!" || dismiss == "Ok, thanks!" ||
              dismiss == "Ok, got it!")
      << dismiss;
  game.RunFor(3.0f);  // the game stands still while it is up
  EXPECT_NE(Canvas(), nullptr);
  Dismiss();
  EXPECT_EQ(Canvas(), nullptr);
  EXPECT_FLOAT_EQ(Scale(), 0.3f);
  EXPECT_EQ(follow->target.get(), rocket);
  game.RunFor(5.0f);  // still on screen, but it teaches once
  EXPECT_EQ(Canvas(), nullptr);
  EXPECT_EQ(LevelEvents::Of(game.game()).Count("tooltip"), 1);
  EXPECT_EQ(LevelEvents::Of(game.game()).Count("tooltipDismissed"), 1);
}

TEST_F(PlayTooltipTest, KeysAndGamepadDismissAfterAMoment) {
  for (const char* key : {"Return", "Gamepad A", "Escape", "Gamepad B"}) {
    SCOPED_TRACE(key);
    PlayTooltip& tip = Subject(std::string("Subject") + key, {0, 0}, key);
    tip.thisObjectTriggersTooltip = false;
    tip.tooltipDelay = 0.1f;
    game.RunFor(0.2f);
    ASSERT_NE(Canvas(), nullptr);
    game.Press(key);  // at once: not yet (the key may have been held for flying)
    game.Step(1);
    game.Release(key);
    game.Step(1);
    EXPECT_NE(Canvas(), nullptr);
    game.RunFor(0.5f);
    game.Press(key);
    game.Step(1);
    game.Release(key);
    game.Step(1);
    EXPECT_EQ(Canvas(), nullptr);
    EXPECT_EQ(Scale(), 1.0f);
  }
}

TEST_F(PlayTooltipTest, ExternalSignalPollsEverySecondAndShowsAfter111Seconds) {
  PlayTooltip& tip = Subject("Help", {50, 50}, "Hint");
  tip.thisObjectTriggersTooltip = false;
  tip.useExternalTrigger = true;
  game.RunFor(2.5f);
  EXPECT_EQ(Canvas(), nullptr);
  tip.theExternalTrigger = true;  // seen at the poll at 3 s
  game.RunFor(0.5f + 1.05f);
  EXPECT_EQ(Canvas(), nullptr);
  game.RunFor(0.15f);
  ASSERT_NE(Canvas(), nullptr);
  // Not framed: the frame is moved out of sight.
  EXPECT_EQ(Canvas()->FindChild("TooltipBorders")->transform().localPosition().x, -9999.0f);
}

TEST_F(PlayTooltipTest, NeverShownOffScreenAndADeathTriggerWaitsForTheDeath) {
  PlayTooltip& far = Subject("FarAway", {500, 0}, "never");
  (void)far;
  PlayTooltip& after = Subject("AfterDeath", {0, 0}, "after");
  after.thisObjectTriggersTooltip = false;
  SceneObject& watched = game.scene().CreateObject("Watched");
  after.gameObjectDeathTrigger = watched.ref();
  game.RunFor(3.0f);
  EXPECT_EQ(Canvas(), nullptr);
  game.scene().Destroy(watched);
  game.RunFor(1.3f);  // next 0.2 s poll, then tooltipDelay 1 s
  EXPECT_EQ(Shown(), "after");
  Dismiss();
  game.RunFor(5.0f);
  EXPECT_EQ(Canvas(), nullptr);
}

TEST_F(PlayTooltipTest, TwoDueTogetherShowOneAfterTheOther) {
  for (const char* name : {"First", "Second"}) {
    PlayTooltip& t = Subject(name, {0, 0}, name);
    t.thisObjectTriggersTooltip = false;
    t.tooltipDelay = 0.5f;
  }
  game.RunFor(0.6f);
  EXPECT_EQ(Shown(), "First");
  game.RunFor(2.0f);
  EXPECT_EQ(Shown(), "First");
  Dismiss();
  EXPECT_EQ(Canvas(), nullptr);
  game.RunFor(0.4f);
  EXPECT_EQ(Shown(), "Second");
  Dismiss();
  EXPECT_EQ(Scale(), 1.0f);
}

// Two subjects come into view together: whichever of them shows second, after the first is
// dismissed (which turns the camera back to the rocket), turns the camera to its own subject
// again and waits its delay before it shows.
TEST_F(PlayTooltipTest, ATooltipShownAfterAnotherTurnsTheCameraToItsSubjectAgain) {
  for (float secondDelay : {1.0f, 1.5f}) {  // due while the first is up, or just after
    NewScene();
    Subject("First", {3, 2}, "first");
    PlayTooltip& second = Subject("Second", {-3, -2}, "second");
    second.tooltipDelay = secondDelay;
    game.RunFor(1.5f);
    EXPECT_EQ(Shown(), "first");
    game.RunFor(0.2f);
    Dismiss();
    EXPECT_EQ(follow->target.get(), rocket);
    game.RunFor(0.7f);
    EXPECT_EQ(Canvas(), nullptr) << secondDelay;
    EXPECT_EQ(follow->target.get(), &second.object()) << secondDelay;
    game.RunFor(secondDelay);
    EXPECT_EQ(Shown(), "second") << secondDelay;
    Dismiss();
  }
}

}  // namespace
}  // namespace rk::game::testing
