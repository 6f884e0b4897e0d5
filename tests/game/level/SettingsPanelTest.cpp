// The settings panel of the main menu, the speaker button of a level, the sound bank and the
// Escape key: flags flip, show, save and take effect; sound off stays off into a level.
#include "LevelFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "game/level/AudioManager.h"
#include "game/level/ManageSettings.h"
#include "game/level/ToggleSoundInGame.h"
#include "platform/PlatformServices.h"

namespace rk::game::testlevel {
namespace {

// Runs the main menu scene and checks a setting wherever it shows: the flag in the live state, the
// saved file, the marks, colours and texts on the panel, and effects such as the master volume.
// The tests open the menu first, because the panel and the loaded state come with that scene, and
// then act either by tapping a screen point or by calling the component directly. Two of them go
// on into level A01 to see that the sound setting and the sound bank carry over.
class SettingsPanelTest : public LevelFixture {
 protected:
  void OpenMenu() {
    Load("Main Menu");
    g().Step(3);
    ASSERT_TRUE(State().isLoaded);
  }
  ManageSettings& Panel() { return *g().Get<ManageSettings>("SettingsPanel"); }
  // Gives null when the root object is not in the scene. Shown, IconColor and PanelText use the
  // result directly, so the names passed to them must exist on the panel.
  SceneObject* Below(const char* root, const char* name) {
    SceneObject* r = g().Find(root);
    return r ? CanvasElements(*r->Get<Component>()).Get(name) : nullptr;
  }
  SceneObject* Part(const char* name) { return Below("SettingsPanel", name); }
  // Visibility is judged by position, not by an active flag: a local x of -9000 or less counts as
  // hidden, so -9999 reads as hidden. Being local, it does not tell whether the panel itself is
  // open.
  bool Shown(const char* name) { return Part(name)->transform().localPosition().x > -9000; }
  Color IconColor(const char* name) { return Part(name)->Get<Image>()->color; }
  std::string PanelText(const char* name) { return Part(name)->Get<Text>()->text; }
  float Master() { return game().Service<AudioSystem>()->MasterVolume(); }
  void Click(SceneObject* o) {
    // A failed ASSERT returns from this helper only. That keeps a null from being used below, but
    // the calling test runs on.
    ASSERT_NE(o, nullptr);
    // Converts through the object's own canvas to a screen point, so the tap takes the pointer's
    // path instead of calling a handler. The object therefore has to be on screen.
    const Vec2 at = Canvas::Of(*o)->Projection().WorldToScreen(o->transform().position().xy());
    g().Tap(at);
    g().Step(2);
  }
};

void ExpectColor(Color actual, Color expected, const std::string& what) {
  EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
  EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
  EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
  EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

const Color kGreen{0, 0.8f, 0.2f, 1};
const Color kRed{1, 0, 0, 1};

TEST_F(SettingsPanelTest, NewGameShowsEveryFlagOnAndThePanelOpensFromTheMenuButton) {
  OpenMenu();
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_EQ(g().Find("SettingsPanel")->transform().localPosition().x, -9999.0f);
  Click(g().Find("SettingsButton"));
  ASSERT_TRUE(Panel().IsOpen());
  for (const char* key : {"Sound", "Vibrate", "Joystick", "Aim", "Quality"}) {
    const std::string k = key;
    EXPECT_TRUE(Shown((k + "Yes").c_str())) << key;
    EXPECT_FALSE(Shown((k + "No").c_str())) << key;
    // Quality is left out of the colour check; its state is read from the title and text below.
    if (k != "Quality") ExpectColor(IconColor((k + "Icon").c_str()), kGreen, key);
  }
  EXPECT_EQ(PanelText("QualityTitle"), "Maximum Quality");
  EXPECT_EQ(PanelText("QualityText"), "Max frame rate, high power usage");
  EXPECT_FLOAT_EQ(Master(), 1.0f);
  Click(Part("CloseSettingsButton"));
  EXPECT_FALSE(Panel().IsOpen());
}

TEST_F(SettingsPanelTest, EachRowFlipsItsFlagShowsItSavesItAndFlipsBack) {
  struct Case {
    const char* key;
    // A pointer to member lets one loop read the same flag from two copies: State().*flag for the
    // live value and FileState().*flag for the saved one.
    bool Save::*flag;
  };
  const Case cases[] = {{"Sound", &Save::soundBool},
                        {"Vibrate", &Save::vibrateBool},
                        {"Joystick", &Save::joystickBool},
                        {"Aim", &Save::aimBool},
                        {"Quality", &Save::qualityBool}};
  OpenMenu();
  // The rows are tapped at their screen positions, so the panel has to be open before the loop.
  Panel().OpenSettings();
  for (const Case& c : cases) {
    const std::string k = c.key;
    Click(Part((k + "Row").c_str()));
    EXPECT_FALSE(State().*c.flag) << k;
    EXPECT_FALSE(FileState().*c.flag) << k << " is saved";
    EXPECT_TRUE(Shown((k + "No").c_str())) << k;
    EXPECT_FALSE(Shown((k + "Yes").c_str())) << k;
    if (k != "Quality") ExpectColor(IconColor((k + "Icon").c_str()), kRed, k);
  }
  EXPECT_FLOAT_EQ(Master(), 0.0f);
  EXPECT_EQ(PanelText("QualityTitle"), "Standard Quality");
  EXPECT_EQ(PanelText("QualityText"), "Half frame rate, medium power usage");
  // The marks go back to the places they were remembered at.
  const Vec3 yesAt = Panel().soundYesPos;
  for (const Case& c : cases) {
    Click(Part((std::string(c.key) + "Row").c_str()));
    EXPECT_TRUE(State().*c.flag) << c.key;
    EXPECT_TRUE(FileState().*c.flag) << c.key;
  }
  EXPECT_EQ(Part("SoundYes")->transform().localPosition().x, yesAt.x);
  EXPECT_FLOAT_EQ(Master(), 1.0f);
  EXPECT_EQ(PanelText("QualityTitle"), "Maximum Quality");
}

TEST_F(SettingsPanelTest, SwitchingMaximumQualityBackOnStartsAFreshQualityHistory) {
  OpenMenu();
  // Seeded with three entries so that clearing can be seen: the size must still be 3 after
  // switching off and 0 after switching on. An empty history would pass the last check without any
  // clearing.
  State().qualityLevelHistory = {4, 4, 3};
  Panel().ToggleQuality();  // off: the history stays
  EXPECT_EQ(State().qualityLevelHistory.size(), 3u);
  Panel().ToggleQuality();  // on again
  EXPECT_TRUE(State().qualityBool);
  EXPECT_TRUE(State().qualityLevelHistory.empty());
}

TEST_F(SettingsPanelTest, ALevelStartedWithSoundOffStaysSilentUntilTheSpeakerIsPressed) {
  OpenMenu();
  Panel().ToggleSound();
  ASSERT_FLOAT_EQ(Master(), 0.0f);
  // Something else raises the volume between scenes; the level's speaker sets it back.
  game().Service<AudioSystem>()->SetMasterVolume(1.0f);
  g().Get<LevelButton>("A01")->StartLevel();
  g().Get<ManageLevelDetails>("LevelDetail")->PlayLevel();
  g().Step(3);
  ASSERT_EQ(game().scenes().activeSceneName(), "A01");
  // The volume was forced to 1 before the scene change, so a 0 here was set during the change and
  // is not just left over from the menu.
  EXPECT_FLOAT_EQ(Master(), 0.0f);
  ExpectColor(El("SpeakerNo")->Get<Image>()->color, kRed, "SpeakerNo");
  // The icon not in use is made fully transparent through its colour; its object stays in the
  // scene, so El still finds it.
  ExpectColor(El("SpeakerYes")->Get<Image>()->color, {0, 0, 0, 0}, "SpeakerYes");

  El("SoundButton")->Get<ToggleSoundInGame>()->ToggleSoundDuringGame();
  EXPECT_FLOAT_EQ(Master(), 1.0f);
  EXPECT_TRUE(FileState().soundBool);
  ExpectColor(El("SpeakerNo")->Get<Image>()->color, {0, 0, 0, 0}, "SpeakerNo");
  ExpectColor(El("SpeakerYes")->Get<Image>()->color, kGreen, "SpeakerYes");
  El("SoundButton")->Get<ToggleSoundInGame>()->ToggleSoundDuringGame();
  EXPECT_FLOAT_EQ(Master(), 0.0f);
  EXPECT_FALSE(FileState().soundBool);
}

TEST_F(SettingsPanelTest, TheSoundBankSurvivesSceneChangesAndPlaysClipsByName) {
  OpenMenu();
  AudioManager* bank = AudioManager::instance(game());
  ASSERT_NE(bank, nullptr);
  ASSERT_FALSE(bank->sounds.empty());
  // Bound by reference, so the checks below look at the very source that bank->Play starts. The
  // bank's data must contain an entry with this name.
  Sound& explosion = *std::find_if(bank->sounds.begin(), bank->sounds.end(),
                                   [](const Sound& s) { return s.name == "explosion"; });
  ASSERT_TRUE(explosion.source);
  EXPECT_EQ(explosion.source->clip.name, "explosion");
  EXPECT_FLOAT_EQ(explosion.source->volume, explosion.volume);
  bank->Play("explosion");
  EXPECT_TRUE(explosion.source->IsPlaying());
  bank->Play("no such sound");
  EXPECT_TRUE(g().LogContains("AudioManager: no sound named no such sound"));

  g().Get<LevelButton>("A01")->StartLevel();
  g().Get<ManageLevelDetails>("LevelDetail")->PlayLevel();
  g().Step(3);
  ASSERT_EQ(game().scenes().activeSceneName(), "A01");
  EXPECT_EQ(AudioManager::instance(game()), bank);  // the level's own copy stood down
  // The pointer comparison above would not notice a duplicate left in the scene; this count would
  // come to 2.
  int banks = 0;
  g().scene().ForEachObject([&](SceneObject& o) { banks += o.Get<AudioManager>() != nullptr; });
  EXPECT_EQ(banks, 1);
}

TEST_F(SettingsPanelTest, EscapeClosesAnOpenPanelAndOtherwiseSavesBeforeQuitting) {
  OpenMenu();
  Panel().OpenSettings();
  g().Press("Escape");
  g().Step(1);
  // The key is released so that the Escape further down registers as a new press and not as this
  // one still held.
  g().Release("Escape");
  g().Step(1);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_FALSE(game().QuitRequested());

  State().AddTimePlayed(42);  // waits for the next save
  g().Press("Escape");
  g().Step(1);
  EXPECT_TRUE(game().QuitRequested());
  // Escape is the only thing done since the 42 was added, so finding it in the file shows that the
  // key press wrote it.
  EXPECT_EQ(FileState().timePlayedCurrent, 42);
}

TEST_F(SettingsPanelTest, StartingTheGameStateInitialisesTheAdvertisingProvider) {
  // The service is added before the menu loads, because the provider is initialised while that
  // scene starts: Initialized is false here and true after OpenMenu.
  PlatformOptions po;
  po.dataDir = dir_.string();
  auto& platform =
      game().AddService(std::make_unique<PlatformServices>(po, [](const std::string&) {}));
  ASSERT_FALSE(platform.ads().Initialized());
  OpenMenu();
  EXPECT_TRUE(platform.ads().Initialized());
}

}  // namespace
}  // namespace rk::game::testlevel
