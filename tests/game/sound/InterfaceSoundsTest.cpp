// Interface sounds through the real menu and level scenes: clicks once per press, dialogs
// rising and falling, the countdown's ticks, the completion dialog's chimes, and the sound
// flag silencing all of them.
#include "../level/LevelFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiAutomation.h"
#include "game/sound/InterfaceSounds.h"

namespace rk::game::testlevel {
namespace {

class InterfaceSoundsTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    InterfaceSounds::Install(game());
  }
  int Plays(const std::string& clip) { return game().Service<AudioSystem>()->Plays(clip); }

  // Presses every active button of the current screen in turn, from a fresh `reset()` each
  // time, and checks that a button with click bindings clicks exactly once and a control
  // bound only to press and release (fire, joystick) does not.
  void EachButtonClicksOncePerPress(const std::function<void()>& reset) {
    reset();
    std::vector<std::string> names;
    for (Button* b : ui_automation::ActiveButtons(game())) names.push_back(b->object().name());
    ASSERT_GE(names.size(), 2u) << game().scenes().activeSceneName();
    for (const std::string& name : names) {
      reset();
      State().soundBool = true;  // the speaker button turns it off for the next press
      Button* b = ui_automation::FindActiveButton(game(), name);
      if (b == nullptr) continue;
      const bool clicks = !b->onClick.empty();
      const int before = Plays("click");
      ui_automation::Press(*b);
      g().Step(1);
      EXPECT_EQ(Plays("click") - before, clicks ? 1 : 0)
          << name << " in " << game().scenes().activeSceneName();
    }
  }
};

TEST_F(InterfaceSoundsTest, EveryButtonOfTheMenuAndTheLevelCanvasClicksOncePerPress) {
  EachButtonClicksOncePerPress([&] {
    g().LoadScene("Main Menu");
    g().RunFor(0.3f);
  });
  // The level in play, and its pause screen.
  EachButtonClicksOncePerPress([&] { LoadAndPlay("A01"); });
  EachButtonClicksOncePerPress([&] {
    LoadAndPlay("A01");
    TapOn("PauseButton");
  });
}

TEST_F(InterfaceSoundsTest, DialogsRiseAndFallCountdownTicksAndCompletionChimes) {
  Load("A01");
  g().RunFor(3.5f);
  // One tick per figure: 3, 2, 1, 0.
  EXPECT_EQ(Plays("tick"), 4);
  EXPECT_EQ(Plays("dialogOpen"), 0);  // what a scene starts with makes no sound
  TapOn("PauseButton");
  EXPECT_EQ(Plays("dialogOpen"), 1);
  EXPECT_EQ(Plays("dialogClose"), 0);
  TapOn("PlayButton");
  EXPECT_EQ(Plays("dialogClose"), 1);
  // The completion dialog opens and chimes once for each of its five figures.
  KillTargets();
  g().RunFor(8.0f);
  EXPECT_EQ(Plays("dialogOpen"), 2);
  EXPECT_EQ(Plays("chime"), 5);
}

TEST_F(InterfaceSoundsTest, TheSoundFlagSilencesThemAll) {
  Load("A01");
  g().Step(1);  // the game state has loaded the save
  State().soundBool = false;
  const std::vector<std::string> clips = {"click", "tick", "dialogOpen", "dialogClose", "chime"};
  std::vector<int> before;
  for (const std::string& clip : clips) before.push_back(Plays(clip));
  g().RunFor(3.5f);
  TapOn("PauseButton");
  TapOn("PlayButton");
  KillTargets();
  g().RunFor(8.0f);
  for (std::size_t i = 0; i < clips.size(); ++i) EXPECT_EQ(Plays(clips[i]), before[i]) << clips[i];
}

}  // namespace
}  // namespace rk::game::testlevel
