// The game state through the headless harness: start-up from no file, from a played file and
// from a damaged one, the bookkeeping operations, the dumps and the quit key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "SaveTestFiles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSource.h"
#include "engine/testing/TestGame.h"
#include "game/level/LevelGoals.h"
#include "game/state/ComponentByName.h"
#include "game/state/FailedAttempts.h"
#include "game/state/GameStatus.h"
#include "game/state/NewGameSave.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveJson.h"
#include "game/state/SaveMembers.h"
#include "game/state/StartGameStatus.h"
#include "platform/Vibration.h"

namespace rk::game {
namespace {

namespace fs = std::filesystem;

// Each test gets its own save directory, so files written by one test are never read by another. A
// test puts down a save file first if it needs one, calls Boot, and then compares the state in
// memory with what FileState reads back from disk.
class GameStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs side by side from sharing a directory.
    dir_ = fs::temp_directory_path() /
           ("rocket-gamestatus-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left; a stray save file
    // would turn a first-run test into a loading test.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    GameOptions options = TestGame::DefaultOptions();
    options.saveDir = dir_.string();
    g_ = std::make_unique<TestGame>(options);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The main menu's bootstrap creates the state; `beforeStart` runs before its Start.
  GameStatus& Boot(const std::function<void(GameStatus&)>& beforeStart = {}) {
    g_->LoadEmptyScene("Main Menu");
    SceneObject& boot = g_->scene().CreateObject("Bootstrap");
    // The object stays inactive until gameStatusPrefab is set, because activating it is what makes
    // the bootstrap create the state from that prefab.
    boot.SetActive(false);
    boot.AddComponent<StartGameStatus>().gameStatusPrefab =
        g_->game().scenes().Template("GameStatus");
    boot.SetActive(true);
    // Activation alone has created the state, but no frame has run yet, so it is not loaded. This
    // gap is where beforeStart can set flags or call operations too early on purpose.
    GameStatus* gs = g_->Get<GameStatus>("GameStatus");
    EXPECT_NE(gs, nullptr);
    EXPECT_FALSE(gs->isLoaded);
    if (beforeStart) beforeStart(*gs);
    // The first frame runs Start, which loads or creates the save; callers get a state that is
    // ready to use.
    g_->Step(1);
    return *gs;
  }
  // Call this before Boot, since the file is read during Boot's frame.
  void PutFile(const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // game sees the complete file.
    std::ofstream(dir_ / SaveFile::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Decodes the file anew on each call, so it shows what was really saved and not what is only in
  // memory.
  Save FileState() { return SaveFile::ReadFrom(dir_ / SaveFile::kFileName); }
  std::string SavePath() { return (dir_ / SaveFile::kFileName).string(); }

  fs::path dir_;
  std::unique_ptr<TestGame> g_;
};

// Copies just the Save part of the state, so that it can be compared with a plain Save by
// operator==.
Save FieldsOf(const GameStatus& gs) {
  return static_cast<const Save&>(gs);
}

TEST_F(GameStatusTest, FirstRunBuildsAndSavesTheNewGame) {
  GameStatus& gs = Boot();
  EXPECT_TRUE(gs.isLoaded);
  EXPECT_TRUE(FieldsOf(gs) == NewGameSave());
  EXPECT_EQ(gs.levelsAvailable, std::vector<std::string>{"A01"});
  EXPECT_EQ(gs.failedAttempts, std::vector<int>{0});
  EXPECT_EQ(g_->game().quality().level(), 4);
  EXPECT_EQ(gs.normTime.size(), 100u);
  EXPECT_TRUE(g_->LogContains("Game Saved to " + SavePath()));
  // Compares bytes and not values, so a change in the writer's record order or ids fails here even
  // if the file still decodes to the same Save.
  EXPECT_EQ(testing::ReadBytes(SavePath()), testing::FixtureBytes("new-game.dat"));
}

TEST_F(GameStatusTest, StateSurvivesSceneChangesAndIsCreatedOnce) {
  GameStatus& gs = Boot();
  gs.creditCurrent = 77;
  g_->LoadEmptyScene("A01");
  g_->Step(1);
  // The same address proves that the object itself survived; the test stops here otherwise,
  // because gs would no longer be valid.
  ASSERT_EQ(g_->Get<GameStatus>("GameStatus"), &gs);
  // Back in the main menu a new bootstrap finds the surviving object.
  g_->LoadEmptyScene("Main Menu");
  // Boot can't be used for the second visit: it expects a state that is not loaded yet, and the
  // surviving one is.
  SceneObject& boot = g_->scene().CreateObject("Bootstrap");
  boot.SetActive(false);
  auto& start = boot.AddComponent<StartGameStatus>();
  start.gameStatusPrefab = g_->game().scenes().Template("GameStatus");
  boot.SetActive(true);
  g_->Step(1);
  // An empty instance means that this bootstrap created nothing; the 77 credits below show that
  // the old state was not reset either.
  EXPECT_FALSE(start.gameStatusInstance);
  EXPECT_EQ(g_->Get<GameStatus>("GameStatus")->creditCurrent, 77);
  EXPECT_EQ(gs.normTime.size(), 100u);  // filled once per run
}

TEST_F(GameStatusTest, LoadsAPlayedFileWithTheLoadingDumpAndWithoutApplyingQuality) {
  PutFile(testing::FixtureBytes("played.dat"));
  int qualityBefore = g_->game().quality().level();
  // The flag has to be set before Start, as the loading dump is written while the file is being
  // read.
  GameStatus& gs = Boot([](GameStatus& s) { s.outputDebug = true; });
  EXPECT_TRUE(FieldsOf(gs) == SaveFromJson(testing::FixtureJson("played.json")));
  // Unlike the first run, which ends at quality level 4, loading an existing file leaves the
  // current quality level alone.
  EXPECT_EQ(g_->game().quality().level(), qualityBefore);
  const auto& lines = g_->game().log().lines();
  auto title = std::find(lines.begin(), lines.end(), "Loading:");
  ASSERT_NE(title, lines.end());
  // The title has a rule of 34 dashes directly above it and the first member directly below it, so
  // this checks the order of the lines and not just their presence.
  EXPECT_EQ(*(title - 1), std::string(34, '-'));
  EXPECT_EQ(*(title + 1), "levelsAvailable = [A01, A02, A03, B01, B02]");
  EXPECT_TRUE(g_->LogContains("bestTime = [94.5, 123.9, 0.1, 9999]"));
  EXPECT_TRUE(g_->LogContains("adBool = false"));
  // A save writes the long lists back unchanged, with the "Saving:" dump.
  gs.SaveGame();
  EXPECT_TRUE(g_->LogContains("Saving:"));
  EXPECT_TRUE(FileState() == SaveFromJson(testing::FixtureJson("played.json")));
}

// SaveGame is called in the gap before Start, when the state holds no player data. Writing then
// would replace the player's progress, so the call must only log, and the load that follows must
// still find 123456 credits.
TEST_F(GameStatusTest, SavingBeforeTheStateIsLoadedKeepsThePlayersFile) {
  PutFile(testing::FixtureBytes("played.dat"));
  GameStatus& gs = Boot([](GameStatus& s) { s.SaveGame(); });
  EXPECT_TRUE(g_->LogContains("SaveGame: the game state is not loaded yet; not saved"));
  EXPECT_EQ(gs.creditCurrent, 123456);
  EXPECT_EQ(testing::ReadBytes(SavePath()), testing::FixtureBytes("played.dat"));
}

TEST_F(GameStatusTest, DamagedFileIsKeptAsideAndTheGameStartsAnew) {
  std::vector<uint8_t> cut = testing::FixtureBytes("played.dat");
  // Half a stream has no end record, so decoding fails and the recovery path is taken.
  cut.resize(cut.size() / 2);
  PutFile(cut);
  GameStatus& gs = Boot();
  EXPECT_TRUE(FieldsOf(gs) == NewGameSave());
  EXPECT_TRUE(g_->LogContainsSubstring("kept it as " + SavePath() + ".bad"));
  // The copy must hold the damaged bytes exactly as they were, while the original path receives a
  // fresh new-game save.
  EXPECT_EQ(testing::ReadBytes(SavePath() + ".bad"), cut);
  EXPECT_TRUE(FileState() == NewGameSave());
}

// A missing or damaged norm-time table must not turn into a norm of 9999 s (the full time
// bonus for any time): a completed level without a norm time pays no bonus.
TEST_F(GameStatusTest, ACompletedLevelWithoutANormTimePaysNoBonus) {
  GameStatus& gs = Boot();
  gs.normTime.resize(2);  // as if the table had only two entries
  // The norm time is looked up by position in levelsCompleted: A01 is 0, A02 is 1 and A03 is 2,
  // which is past the two entries left.
  for (const char* name : {"A01", "A02", "A03"}) gs.AddCompletedLevel(name, 10.0f);
  EXPECT_EQ(gs.GetNormTime("A02"), 200.0f);
  EXPECT_EQ(gs.GetNormTime("A03"), 0.0f);
  EXPECT_EQ(LevelGoals::TimeBonus(10.0f, gs.GetNormTime("A03"), 10), 0);
  // Two fallbacks differ here: 9999 for a level that was never completed, 0 for a completed one
  // that has no entry in the table.
  EXPECT_EQ(gs.GetNormTime("B01"), 9999.0f);  // never completed
}

// The bootstrap makes the device's vibration ready, also when the state already exists (a
// later visit to the main menu), so that hits vibrate rather than only being logged.
TEST_F(GameStatusTest, TheBootstrapInitialisesVibration) {
  // The service has to be registered before Boot, because the bootstrap looks for it while it runs
  // there.
  auto& vibration = g_->game().AddService(std::make_unique<Vibration>());
  Boot();
  EXPECT_TRUE(vibration.IsInitialized());
}

TEST_F(GameStatusTest, LevelBookkeeping) {
  GameStatus& gs = Boot();
  gs.AddNextLevel("A02");
  // Adding a level that is already available changes nothing. A new level also appends a zero to
  // failedAttempts, which keeps both lists the same length.
  gs.AddNextLevel("A02");
  EXPECT_EQ(gs.levelsAvailable, (std::vector<std::string>{"A01", "A02"}));
  EXPECT_EQ(gs.failedAttempts, (std::vector<int>{0, 0}));
  EXPECT_EQ(gs.ReturnLevelIndex("A02"), 1);
  EXPECT_EQ(gs.ReturnLevelIndex("Z99"), -1);

  // With no stored time the caller's own time comes back; once A02 is completed, the stored 65
  // wins over the 99 passed in below.
  EXPECT_EQ(gs.ReturnBestTime("A01", 55.5f), 55.5f);
  EXPECT_EQ(gs.GetNormTime("A01"), 9999.0f);
  gs.AddCompletedLevel("A01", 50.0f);
  gs.AddCompletedLevel("A02", 70.0f);
  gs.AddCompletedLevel("A01", 50.0f);  // equal: kept
  EXPECT_EQ(gs.bestTime, (std::vector<float>{50.0f, 70.0f}));
  // Repeating A01 with an equal time leaves bestTime alone but still makes it the last completed
  // level.
  EXPECT_EQ(gs.lastCompletedLevel, "A01");
  gs.AddCompletedLevel("A02", 65.0f);  // smaller: replaced
  EXPECT_EQ(gs.bestTime, (std::vector<float>{50.0f, 65.0f}));
  EXPECT_EQ(gs.lastCompletedLevel, "A02");
  EXPECT_EQ(gs.ReturnBestTime("A02", 99.0f), 65.0f);

  // The norm time follows the order of completion, not the level's name.
  for (const char* name : {"C07", "B03", "X12"}) gs.AddCompletedLevel(name, 10.0f);
  // A01 and A02 were completed first, then C07, B03 and X12, so X12 has index 4 and gets the
  // table's fifth time, 80.
  EXPECT_EQ(gs.levelsCompleted[4], "X12");
  EXPECT_EQ(gs.GetNormTime("X12"), 80.0f);
  EXPECT_EQ(gs.GetNormTime("A01"), 90.0f);

  gs.UpdateLevelBonusBools();
  // There is one entry although five levels are completed; OperationsAreCallableByName also gets
  // one with none completed.
  EXPECT_EQ(gs.levelBonusBools, std::vector<bool>{true});
  gs.AddTimePlayed(30);
  EXPECT_EQ(gs.timePlayedCurrent, 30);
  EXPECT_EQ(FileState().timePlayedCurrent, 0);  // no save
  gs.AddLevelCredits(250);
  EXPECT_EQ(FileState().creditCurrent, 250);  // saved
  // AddLevelCredits writes the whole state, so the 30 that AddTimePlayed left in memory reach the
  // file with it.
  EXPECT_EQ(FileState().timePlayedCurrent, 30);

  // Near the integer limit the balance and the play time stay at the limit, never wrap.
  constexpr int32_t kLimit = std::numeric_limits<int32_t>::max();
  gs.creditCurrent = kLimit - 100;
  // The plain sum would be 150 above the limit.
  gs.AddLevelCredits(250);
  EXPECT_EQ(gs.creditCurrent, kLimit);
  gs.timePlayedCurrent = kLimit - 10;
  gs.AddTimePlayed(30);
  EXPECT_EQ(gs.timePlayedCurrent, kLimit);
}

// A save whose completed levels are not all available (the menu indexes the lists in
// parallel) is brought back to its invariants when it is loaded, with a log line.
TEST_F(GameStatusTest, ASaveWhoseLevelListsDisagreeIsRepairedOnLoad) {
  Save s = NewGameSave();
  s.levelsAvailable = {"A01", "A02"};
  s.failedAttempts = {0, 0};
  s.levelsCompleted = {"A01", "B05"};
  s.bestTime = {30.0f};
  // The encoder writes the mismatched lists as they stand; the repair belongs to the load.
  PutFile(EncodeSave(s));
  GameStatus& gs = Boot();
  EXPECT_EQ(gs.levelsAvailable, (std::vector<std::string>{"A01", "A02", "B05"}));
  EXPECT_EQ(gs.failedAttempts.size(), 3u);
  // B05 has no recorded time, so it is filled with 9999, which any real time will beat. A01 keeps
  // its 30.
  EXPECT_EQ(gs.bestTime, (std::vector<float>{30.0f, 9999.0f}));
  EXPECT_TRUE(g_->LogContainsSubstring("Save repair: completed level B05 was not available"));
}

TEST_F(GameStatusTest, WriteDebugDataIgnoresBadIndicesAndKeepsTheRecentQualityHistory) {
  GameStatus& gs = Boot();
  // After the level index come the values for fps_1, fps_10, fps_50, averageFPS and
  // averageObjects, then the quality level. Distinct numbers expose any mix-up between the lists.
  gs.WriteDebugData(2, 11, 12, 13, 14, 15, 3);
  EXPECT_EQ(gs.fps_1[2], 11);
  EXPECT_EQ(gs.fps_10[2], 12);
  EXPECT_EQ(gs.fps_50[2], 13);
  EXPECT_EQ(gs.averageFPS[2], 14);
  EXPECT_EQ(gs.averageObjects[2], 15);
  EXPECT_EQ(gs.qualityLevel, 3);
  for (int bad : {-1, 100, 5000}) {
    std::vector<int> before = gs.fps_1;
    gs.WriteDebugData(bad, 1, 1, 1, 1, 1, 2);
    EXPECT_EQ(gs.fps_1, before);
    EXPECT_TRUE(g_->LogContains("WriteDebugData: level index " + std::to_string(bad) +
                                " is out of range; frame-rate statistics not recorded"));
  }
  // A bad index only skips the per-level statistics. The quality level is still recorded, so the
  // three refused calls add three 2s after the first 3.
  EXPECT_EQ(gs.qualityLevel, 2);
  EXPECT_EQ(gs.qualityLevelHistory, (std::vector<int>{3, 2, 2, 2}));
  for (int i = 0; i < 700; ++i) gs.WriteDebugData(0, 0, 0, 0, 0, 0, i % 6);
  ASSERT_EQ(gs.qualityLevelHistory.size(), GameStatus::kQualityHistoryKept);
  EXPECT_EQ(gs.qualityLevelHistory.back(), 699 % 6);
  // The oldest entry expected is the one from i = 100 (value 4) and the newest from i = 699 (value
  // 3), a span of 600; older ones are dropped from the front.
  EXPECT_EQ(gs.qualityLevelHistory.front(), 100 % 6);
}

TEST_F(GameStatusTest, QKeySavesAndQuits) {
  GameStatus& gs = Boot();
  gs.creditCurrent = 1234;
  EXPECT_FALSE(g_->game().QuitRequested());
  // The key is pressed before the step because input is handled within a frame.
  g_->Press("Q");
  g_->Step(1);
  EXPECT_TRUE(g_->game().QuitRequested());
  EXPECT_EQ(FileState().creditCurrent, 1234);
}

TEST_F(GameStatusTest, OperationsAreCallableByName) {
  GameStatus& gs = Boot();
  EXPECT_TRUE(gs.Invoke("UpdateLevelBonusBools"));
  EXPECT_EQ(gs.levelBonusBools.size(), 1u);
  EXPECT_TRUE(gs.Invoke("SaveThenQuit"));
  EXPECT_TRUE(g_->game().QuitRequested());
  EXPECT_EQ(g_->Field("GameStatus", "GameStatus", "primaryWeaponBools"),
            nlohmann::json::parse("[true,false,false,false,false]"));
  // SetField goes through the same name-based access as Field and must change the live member, not
  // a copy.
  EXPECT_TRUE(g_->SetField("GameStatus", "GameStatus", "shieldBools", {true, true, false}));
  EXPECT_EQ(gs.shieldBools, (std::vector<bool>{true, true, false}));
}

TEST_F(GameStatusTest, ComponentsOfOtherSubsystemsAreReachedByName) {
  GameStatus& gs = Boot();
  SceneObject* holder = g_->Find("GameStatus");
  ASSERT_EQ(FindComponentByType(holder, "GameStatus"), &gs);
  EXPECT_EQ(FindComponentByType(holder, "NoSuchType"), nullptr);
  EXPECT_TRUE(SetFieldByName(gs, "creditCurrent", 5));
  EXPECT_EQ(gs.creditCurrent, 5);
  // A value of the wrong type is refused with false, just like an unknown field name, instead of
  // throwing.
  EXPECT_FALSE(SetFieldByName(gs, "creditCurrent", "five"));
  EXPECT_FALSE(SetFieldByName(gs, "noSuchField", 1));
}

TEST_F(GameStatusTest, PlayClickPlaysTheClickWithARandomPitchAndTheGivenPan) {
  // The audio system is added before Boot so that the click source can really play.
  g_->game().AddSystem(std::make_unique<AudioSystem>(false, ""));
  GameStatus& gs = Boot();
  auto* click = g_->Find("GameStatus")->Get<SoundSource>();
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->clip.name, "click");
  for (float pan : {-1.0f, 0.25f}) {
    gs.PlayClick(pan);
    EXPECT_TRUE(click->IsPlaying());
    EXPECT_EQ(click->pan, pan);
    // The pitch is random, so only its range from 0.8 to 1.0 can be checked, while the pan must
    // arrive exactly.
    EXPECT_GE(click->pitch, 0.8f);
    EXPECT_LE(click->pitch, 1.0f);
  }
}

TEST(FailedAttempts, HelpShowsOnEveryThirdAttempt) {
  for (int n = 0; n <= 9; ++n) {
    // Zero is a multiple of three but must not show help, so the expected values are listed
    // instead of computed.
    EXPECT_EQ(FailedAttempts::ShowsHelpAt(n), n == 3 || n == 6 || n == 9) << n;
  }
}

TEST_F(GameStatusTest, FailedAttemptsLooksUpTheActiveLevel) {
  GameStatus& gs = Boot();
  gs.AddNextLevel("A02");
  // The counts differ, so a lookup that ignored the active level would give the wrong number of
  // log lines below.
  gs.failedAttempts = {1, 3};
  for (const char* level : {"A01", "A02"}) {
    g_->LoadEmptyScene(level);
    SceneObject& help = g_->scene().CreateObject("Help");
    help.AddComponent<FailedAttempts>();
    g_->Step(1);
    EXPECT_EQ(help.Get<FailedAttempts>()->gsX.get(), &gs);
  }
  // Only A02 (3 attempts) wants the tooltip; this bare object has none to release.
  EXPECT_EQ(g_->game().log().Count("FailedAttempts: no PlayTooltip on Help"), 1u);
}

}  // namespace
}  // namespace rk::game
