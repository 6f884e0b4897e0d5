// The main menu's catalogue, detail dialog, header and tooltips against saved progress.
#include <gtest/gtest.h>

#include <filesystem>

#include "LevelFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAutomation.h"
#include "game/level/HeaderText.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelsUpDown.h"
#include "game/level/MainMenuToolTips.h"
#include "game/state/NewGameSave.h"

namespace rk::game::testlevel {
namespace {

// Checks the main menu against progress that is written to a save file and read back by the scene.
// SaveProgress therefore has to run before OpenMenu; without it the menu starts from a new game.
// Some tests then change the loaded status directly and wait for a refresh or ask for one. From
// there they follow the player's path: paging to a level, opening its detail dialog, which
// preloads a scene, and pressing play. The last tests cover the tooltips and group bonuses, which
// write their results back to the save.
class MainMenuCatalogueTest : public LevelFixture {
 protected:
  // A save with the first `completed` levels done (best time 100 + index), the next one
  // available, the tooltips seen, `bonusEntries` groups unlocked up to `levelsMax`.
  void SaveProgress(int completed, int levelsMax, int bonusEntries, bool tooltips = false) {
    Save s = NewGameSave();
    const auto& levels = LevelCatalogue::Of(game()).levels();
    // Emptied first, so that the new game's own entries do not stand in front of those added
    // below. The two lists run in parallel, one attempt count for each available level.
    s.levelsAvailable.clear();
    s.failedAttempts.clear();
    for (int i = 0; i < completed; ++i) {
      s.levelsCompleted.push_back(levels[static_cast<size_t>(i)].code);
      s.bestTime.push_back(100.0f + static_cast<float>(i));
    }
    // One more level is available than completed: 3 completed gives indices 0 to 3. With all 100
    // completed there is no next one, so the index stops at 99.
    for (int i = 0; i <= std::min(completed, 99); ++i) {
      s.levelsAvailable.push_back(levels[static_cast<size_t>(i)].code);
      s.failedAttempts.push_back(0);
    }
    s.currentLevelsMax = levelsMax;
    s.levelBonusBools.assign(static_cast<size_t>(bonusEntries), true);
    s.showTooltipLevels = s.showTooltipHeader = s.showTooltipUpgrades = tooltips;
    ASSERT_TRUE(SaveFile(dir_, [](const std::string&) {}).Write(s));
  }
  void OpenMenu() {
    Load("Main Menu");
    g().RunFor(0.3f);
    // Without the loaded status, the checks that follow would read values that do not come from
    // the save.
    ASSERT_TRUE(State().isLoaded);
  }
  std::string Label(const char* level) {
    return g().Find(level)->FindChild("Label")->Get<rk::Text>()->text;
  }
  Color Normal(const char* level) { return g().Get<Button>(level)->normalColor; }
  ManageLevelDetails& Details() { return *g().Get<ManageLevelDetails>("LevelDetail"); }
  LevelsUpDown& Pager() { return *g().Get<LevelsUpDown>("Levels"); }
  // Hides the TextOf that the level tests use: the menu's texts are found by object name in the
  // scene.
  std::string TextOf(const char* name) { return g().Find(name)->Get<rk::Text>()->text; }
  bool HasCloud(const char* level) { return g().Find(level)->FindChild("LevelButtonCloud"); }
};

// Red and alpha together tell the states apart: 1 and 1 for completed or new, 0.2 and 1 for a
// level in an unlocked group that cannot be played yet, 0 and 0 for hidden. The label and the
// cloud then separate completed from new.
struct ButtonCase {
  const char* level;
  const char* label;
  float red, alpha;  // normal colour
  bool cloud;
};

TEST_F(MainMenuCatalogueTest, ButtonsShowCompletedNewReachableAndHiddenLevels) {
  struct Progress {
    int completed, levelsMax, bonus;
    std::vector<ButtonCase> buttons;
  };
  // Group A has 3 levels and B has 7, so B07 is number 10. With 3 completed and a maximum of 10,
  // B07 is dimmed and C01, number 11, is hidden; with 10 completed, C01 is the new one.
  const Progress cases[] = {
      {0,
       3,
       0,
       {{"A01", "NEW", 1, 1, false},
        {"A02", "", 0.2f, 1, false},
        {"A03", "", 0.2f, 1, false},
        {"B01", "", 0, 0, false}}},
      {3,
       10,
       1,
       {{"A01", "1", 1, 1, true},
        {"A03", "3", 1, 1, true},
        {"B01", "NEW", 1, 1, false},
        {"B07", "", 0.2f, 1, false},
        {"C01", "", 0, 0, false}}},
      // The newest level shows even beyond the unlocked groups.
      {10,
       10,
       1,
       {{"B07", "10", 1, 1, true}, {"C01", "NEW", 1, 1, false}, {"C02", "", 0, 0, false}}},
  };
  for (const Progress& p : cases) {
    // The status survives a scene load, so each case needs a game of its own for its save to be
    // read.
    Make({1280, 640});
    SaveProgress(p.completed, p.levelsMax, p.bonus);
    OpenMenu();
    for (const ButtonCase& b : p.buttons) {
      SCOPED_TRACE(std::to_string(p.completed) + " completed, " + b.level);
      EXPECT_EQ(Label(b.level), b.label);
      EXPECT_FLOAT_EQ(Normal(b.level).r, b.red);
      EXPECT_FLOAT_EQ(Normal(b.level).a, b.alpha);
      EXPECT_EQ(HasCloud(b.level), b.cloud);
    }
  }
}

TEST_F(MainMenuCatalogueTest, PagesScrollBetweenTheFirstPageAndTheFurthestProgress) {
  // 21 completed levels make index 21, D04, the new one. It lies on the second page, so the menu
  // opens there and not on the first.
  SaveProgress(21, 24, 3);
  OpenMenu();
  SceneObject& levels = *g().Find("Levels");
  EXPECT_EQ(Pager().pageShown, 2);
  EXPECT_NEAR(levels.transform().localPosition().x, -98.4f, 1e-3f);
  EXPECT_EQ(Label("D04"), "NEW");
  // The argument is the direction in which the row of levels moves: -1 asks for a later page, 1
  // for an earlier one.
  Pager().MoveLevels(-1);  // no page beyond the furthest progress
  g().RunFor(0.3f);
  EXPECT_EQ(Pager().pageShown, 2);
  Pager().MoveLevels(1);
  Pager().MoveLevels(1);  // ignored: the first move is still running
  g().RunFor(0.3f);
  // Two accepted moves would also have ended at the first page's limit, so the position is checked
  // along with the number.
  EXPECT_EQ(Pager().pageShown, 1);
  EXPECT_NEAR(levels.transform().localPosition().x, 0.0f, 1e-3f);
  g().Press("PageDown");  // keys, the wheel and the shoulder buttons page too
  g().Step(1);
  g().Release("PageDown");
  g().RunFor(0.3f);
  EXPECT_EQ(Pager().pageShown, 2);
  // Only the shown page's buttons can be pressed.
  EXPECT_EQ(rk::ui_automation::FindActiveButton(game(), "A01"), nullptr);
  EXPECT_NE(rk::ui_automation::FindActiveButton(game(), "D04"), nullptr);
}

TEST_F(MainMenuCatalogueTest, TheDialogPreloadsOneLevelAndOverridesItWithTheLastPicked) {
  SaveProgress(2, 3, 0);
  OpenMenu();
  g().Get<LevelButton>("A01")->StartLevel();
  EXPECT_TRUE(Details().scenePreloaded);
  // The scene is queued but held back until play is pressed, which is why closing the dialog below
  // leaves the menu active.
  EXPECT_EQ(game().scenes().QueuedLoads(), 1u);
  EXPECT_EQ(TextOf("LevelDetailTitle"), "Solar System 1");
  EXPECT_EQ(TextOf("LevelDetail1"), "30 x 1000 light-years");
  EXPECT_EQ(TextOf("LevelDetail2"), "1 units");
  // SaveProgress gave index 0 a best time of 100, and index 1, opened further down, 101.
  EXPECT_EQ(TextOf("LevelDetail3"), "100 seconds");
  EXPECT_EQ(TextOf("LevelDetailNumber"), "1 / 100");
  Details().RemoveLevelDetailDialog();
  g().Step(2);
  EXPECT_EQ(game().scenes().activeSceneName(), "Main Menu");  // still held back
  g().Get<LevelButton>("A02")->StartLevel();
  // A second pick does not queue a second load. It only notes the code, and the load already
  // waiting is redirected when play is pressed.
  EXPECT_EQ(State().overrideSceneLoad, "A02");
  EXPECT_EQ(game().scenes().QueuedLoads(), 1u);
  EXPECT_EQ(TextOf("LevelDetail3"), "101 seconds");
  Details().PlayLevel();
  // Enough frames for two scene changes, the preloaded level and then the override.
  g().Step(3);
  EXPECT_EQ(game().scenes().activeSceneName(), "A02");  // A01 activated and switched at once
  EXPECT_EQ(State().overrideSceneLoad, "");
}

TEST_F(MainMenuCatalogueTest, OpeningTheSameLevelTwiceLoadsItAgainOnPlay) {
  OpenMenu();
  g().Get<LevelButton>("A01")->StartLevel();
  Details().RemoveLevelDetailDialog();
  g().Get<LevelButton>("A01")->StartLevel();
  // The override is set even when the pick equals the preloaded level. The scene name at the end
  // would be A01 either way, so this line is what shows the second load.
  EXPECT_EQ(State().overrideSceneLoad, "A01");
  // No save was written, so there is no best time to show.
  EXPECT_EQ(TextOf("LevelDetail3"), "-");
  Details().PlayLevel();
  g().Step(3);
  EXPECT_EQ(game().scenes().activeSceneName(), "A01");
}

TEST_F(MainMenuCatalogueTest, ALevelWithoutASceneOpensWithPlayDisabled) {
  // The last level still to be built, if any.
  const LevelInfo* unbuilt = nullptr;
  // No break here: the loop keeps the last level without a scene file. The test is skipped once
  // there is none.
  for (const LevelInfo& l : LevelCatalogue::Of(game()).levels()) {
    if (!std::filesystem::exists(std::string(ROCKET_DATA_DIR) + "/scenes/" + l.code + ".json")) {
      unbuilt = &l;
    }
  }
  if (unbuilt == nullptr) GTEST_SKIP() << "every level has its scene";
  const std::string code = unbuilt->code;
  const std::string title = unbuilt->title;
  // With 99 completed all 100 levels are available, whichever of them lacks its scene.
  SaveProgress(99, 100, 1);
  OpenMenu();
  const size_t lines = game().log().lines().size();
  g().Get<LevelButton>(code)->StartLevel();
  EXPECT_EQ(g().Find("LevelDetail")->transform().localPosition().x, 0.0f);
  EXPECT_EQ(TextOf("LevelDetailTitle"), title);
  EXPECT_FALSE(g().Get<Button>("LevelDetailPlay")->interactable);
  EXPECT_EQ(TextOf("LevelDetailPlayText"), "Not built yet");
  // Exactly one line may be added, so the missing scene is reported once and nothing else
  // complains.
  EXPECT_EQ(game().log().lines().size(), lines + 1);
  EXPECT_TRUE(g().LogContainsSubstring("Level " + code + ": no scene yet"));
  EXPECT_FALSE(Details().scenePreloaded);
  EXPECT_EQ(game().scenes().QueuedLoads(), 0u);
  // Called directly, past the disabled button: with nothing preloaded it must leave the menu in
  // place.
  Details().PlayLevel();
  g().Step(3);
  EXPECT_EQ(game().scenes().activeSceneName(), "Main Menu");
  // Another level still plays from the same dialog.
  g().Get<LevelButton>("A03")->StartLevel();
  // The disabled state belongs to the level shown, not to the dialog, and must be undone by the
  // next pick.
  EXPECT_TRUE(g().Get<Button>("LevelDetailPlay")->interactable);
  EXPECT_EQ(TextOf("LevelDetailPlayText"), "Play");
  Details().PlayLevel();
  g().Step(3);
  EXPECT_EQ(game().scenes().activeSceneName(), "A03");
}

TEST_F(MainMenuCatalogueTest, TheDialogShowsTheChapterPlanetAndTheDebugFigures) {
  SaveProgress(99, 100, 11);
  OpenMenu();
  State().debugMode = true;
  // The detail dialog cuts the fraction off, so 123.9 shows as 123; the level's completion dialog
  // rounds instead.
  State().bestTime[0] = 123.9f;
  State().fps_1[3] = 20;
  State().fps_10[3] = 40;
  State().fps_50[3] = 58;
  State().averageObjects[3] = 310;
  struct Case {
    int index;
    const char* planet;
  };
  // Indices 2 and 3 are the last level of A and the first of B, where the planet has to change; 99
  // is the last level of all.
  for (const Case c : {Case{0, "MenuPlanetA"}, Case{2, "MenuPlanetA"}, Case{3, "MenuPlanetB"},
                       Case{52, "MenuPlanetG"}, Case{99, "MenuPlanetL"}}) {
    Details().levelI = c.index;
    Details().ShowLevelDetailDialog();
    g().Step(1);
    SceneObject* holder = g().Find("planetHolder");
    int planets = 0;
    // A destroyed planet may still be listed under the holder, so only live children count.
    // Exactly one means the earlier planet was removed when the next was shown.
    for (SceneObject* child : holder->Children()) planets += child->IsDestroyed() ? 0 : 1;
    EXPECT_EQ(planets, 1) << c.index;
    ASSERT_NE(Details().planetInstance.get(), nullptr);
    EXPECT_EQ(Details().planetInstance->name(), c.planet) << c.index;
  }
  Details().levelI = 0;
  Details().UpdateText();
  EXPECT_EQ(TextOf("LevelDetail3"), "123 seconds");
  Details().levelI = 3;
  Details().UpdateText();
  EXPECT_EQ(TextOf("DebugTitle"), "Debug:");
  EXPECT_EQ(TextOf("DebugData"), "20/40/58 fps (1st/10th/50th), 310 objects");
  EXPECT_EQ(TextOf("LevelDetail3"), "103 seconds");
}

TEST_F(MainMenuCatalogueTest, HeaderShowsProgressUpgradesCreditsAndPlayTime) {
  OpenMenu();
  // Set in memory after loading, so the header has to pick the values up in its own refresh. One
  // weapon and one shield make 2 upgrades, and 3605 s is 1 h, 0 min and 5 s.
  State().creditCurrent = 321;
  State().timePlayedCurrent = 3605;
  State().primaryWeaponBools[2] = true;
  State().shieldBools[1] = true;
  g().RunFor(0.25f);
  EXPECT_EQ(TextOf("LevelsText"), "0 / 3");
  EXPECT_EQ(TextOf("UpgradesText"), "2 / 17");
  EXPECT_EQ(TextOf("CreditsText"), "321");
  EXPECT_EQ(TextOf("TimePlayedText"), "1:00:05");
  struct Case {
    long long seconds;
    const char* text;
  };
  // The leading unit has no zero in front and the lower ones have two digits. Below a minute there
  // is no colon, and hours run on past a day: 360000 s is 100 hours.
  for (const Case c :
       {Case{0, "0"}, Case{7, "7"}, Case{45, "45"}, Case{59, "59"}, Case{60, "1:00"},
        Case{65, "1:05"}, Case{3599, "59:59"}, Case{3600, "1:00:00"}, Case{360000, "100:00:00"}}) {
    EXPECT_EQ(HeaderText::FormatPlayTime(c.seconds), c.text) << c.seconds;
  }
}

TEST_F(MainMenuCatalogueTest, TheBonusTableAppliesEveryRowThatHoldsInOneRun) {
  OpenMenu();
  struct Case {
    int completed, entries;
    int newMax, total, entriesAfter;
  };
  // A row is paid when enough levels are completed and its entry is not in the list yet. With 12
  // completed and no entries, two rows hold, 25 + 50 = 75, and the maximum becomes 18. With 3
  // completed and one entry, the row was paid before, so nothing changes.
  const Case cases[] = {
      {0, 0, 3, 0, 0},        {2, 0, 3, 0, 0},         {3, 0, 10, 25, 1},
      {3, 1, 3, 0, 1},        {12, 0, 18, 75, 2},      {24, 3, 34, 100, 4},
      {95, 10, 100, 500, 11}, {100, 0, 100, 1875, 11}, {100, 11, 3, 0, 11},
  };
  for (const Case& c : cases) {
    GameStatus& gs = State();
    // Only the number of completed levels matters, so the codes need not be real.
    gs.levelsCompleted.assign(static_cast<size_t>(c.completed), "X");
    gs.levelBonusBools.assign(static_cast<size_t>(c.entries), true);
    // Reset for each case, so an expected maximum of 3 means that no row applied.
    gs.currentLevelsMax = 3;
    EXPECT_EQ(MainMenuToolTips::ApplyLevelBonus(gs), c.total) << c.completed << "/" << c.entries;
    EXPECT_EQ(gs.currentLevelsMax, c.newMax) << c.completed << "/" << c.entries;
    EXPECT_EQ(gs.levelBonusBools.size(), static_cast<size_t>(c.entriesAfter));
  }
}

TEST_F(MainMenuCatalogueTest, AFirstVisitShowsTheThreeTooltipsThenTheObjectGoes) {
  OpenMenu();
  g().RunFor(2.0f);
  auto& tips = *g().Get<MainMenuToolTips>("Tooltips");
  // rfind from position 0 that returns 0 is a test for the beginning of the text; what follows it
  // is left open.
  EXPECT_EQ(TextOf("TooltipText").rfind("Click here to play your first level!", 0), 0u);
  EXPECT_EQ(tips.xLeft, -640);
  tips.NextTooltip();
  EXPECT_EQ(TextOf("TooltipText").rfind("Here you see the status", 0), 0u);
  tips.NextTooltip();
  EXPECT_EQ(TextOf("TooltipText").rfind("Click here to use your credits", 0), 0u);
  tips.NextTooltip();  // no levels completed: no bonus
  g().Step(1);
  EXPECT_EQ(g().Find("Tooltips"), nullptr);
  EXPECT_TRUE(FileState().showTooltipLevels);  // dismissed with next: they come back
}

TEST_F(MainMenuCatalogueTest, TooltipsDismissedWithRememberNeverReturn) {
  OpenMenu();
  g().RunFor(2.0f);
  // Each call forgets only the tip being shown, so all three are needed to clear the three flags.
  for (int i = 0; i < 3; ++i) g().Get<MainMenuToolTips>("Tooltips")->ForgetThenNextTooltip();
  g().Step(1);
  EXPECT_EQ(g().Find("Tooltips"), nullptr);
  const Save saved = FileState();
  EXPECT_FALSE(saved.showTooltipLevels || saved.showTooltipHeader || saved.showTooltipUpgrades);
  Load("Main Menu");  // the next visit (the state survives)
  g().RunFor(2.0f);
  EXPECT_EQ(g().Find("Tooltips"), nullptr);  // nothing shown, no bonus due
}

TEST_F(MainMenuCatalogueTest, ThreeCompletedLevelsPayTheFirstGroupBonus) {
  // Three completed and no group entry yet: the first row of the bonus table is due.
  SaveProgress(3, 3, 0);
  OpenMenu();
  g().RunFor(2.0f);  // tooltips seen already: the bonus at once
  EXPECT_EQ(TextOf("TooltipText"),
            "Fantastic! You have unlocked a new group of levels. Here is a bonus of 25 credits!");
  // The remember button is moved far out of view, as a bonus is not a tip that could be forgotten.
  EXPECT_EQ(g().Find("TooltipRemember")->transform().localPosition().x, -9999.0f);
  // The bonus is on disk while its text is still open, together with the entry that keeps it from
  // being paid again on the next visit.
  const Save saved = FileState();
  EXPECT_EQ(saved.currentLevelsMax, 10);
  EXPECT_EQ(saved.creditCurrent, 25);
  EXPECT_EQ(saved.levelBonusBools.size(), 1u);
  g().Get<MainMenuToolTips>("Tooltips")->NextTooltip();
  g().Step(1);
  EXPECT_EQ(g().Find("Tooltips"), nullptr);
  g().RunFor(3.1f);  // the buttons' 3 s refresh shows the opened group
  // B02 is number 5, beyond the old maximum of 3, so it was hidden before. B01 would prove
  // nothing, since it already shows as the new level.
  EXPECT_FLOAT_EQ(Normal("B02").a, 1.0f);
}

}  // namespace
}  // namespace rk::game::testlevel
