/*
 * Loads the saved state on start or builds a new game, then lets other components change it in
 * memory until a save writes it out. Loading, copying and saving all go through the Save base as
 * one record, so the unsaved members stay out of the file. Level data sits in parallel lists:
 * levelsAvailable with failedAttempts, and levelsCompleted with bestTime, matched by index. Two
 * flags guard the file: isLoaded blocks SaveGame until loading is done, and keepDamagedSave_
 * blocks writing for the whole run.
 */
#include "game/state/GameStatus.h"
#include "game/settings/ControlBindings.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/scene/SceneManager.h"
#include "game/state/BoolListCodec.h"
#include "game/state/ComponentByName.h"
#include "game/state/NormTimes.h"
#include "game/state/SaturatingAdd.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveMembers.h"
#include "game/state/SaveRepair.h"
#include "game/state/StateDump.h"
#include "platform/PlatformServices.h"

namespace rk::game {
namespace {

int IndexOf(const std::vector<std::string>& list, const std::string& name) {
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

void GameStatus::Start() {
  // Only a root object can survive scene changes; the bootstrap creates it at the root.
  if (object().Parent() == nullptr) object().SetSurvivesSceneChange(true);
  LoadGameStatus();
  SetNormTimes();
  if (auto* platform = game().Service<PlatformServices>()) platform->ads().Initialize();
}

void GameStatus::Update() {
  if (ControlBindings::Of(game()).Pressed("Q")) SaveThenQuit();
}

bool GameStatus::HasSaveDirectory() const {
  if (!game().options().saveDir.empty()) return true;
  // This check runs on loading and again on each write, so the message is logged through Once.
  game().log().Once("GameStatus.noSaveDir",
                    "No persistent data directory set: the game state is not saved");
  return false;
}

void GameStatus::LoadGameStatus() {
  bool loaded = false;
  if (HasSaveDirectory()) {
    SaveFile file(game().options().saveDir, [this](const std::string& l) { game().log().Line(l); });
    SaveFile::LoadResult result = file.Load();
    if (result.status == SaveFile::LoadStatus::kLoaded) {
      // Repairs the record before it is copied in, so the live fields receive only the repaired
      // values.
      for (const std::string& line : RepairSave(result.save)) game().log().Line(line);
      // Assigns only the Save part of this component; isLoaded, normTime and the other unsaved
      // members keep their values.
      static_cast<Save&>(*this) = result.save;
      loaded = true;
      if (outputDebug) OutputDebug("Loading:");
    } else if (result.status == SaveFile::LoadStatus::kDamaged && result.movedTo.empty()) {
      // The damaged save could not be kept aside: this run must not write over it.
      keepDamagedSave_ = true;
    }
  }
  // Reached with no directory, no save or a damaged one: each of these starts a new game. With
  // keepDamagedSave_ set, the new game lives in memory only.
  if (!loaded) BuildNewGame();
  // Set on both paths, and only after the fields are filled; from here on SaveGame may write.
  isLoaded = true;
  // The main menu's shop shows the loaded state once it has rebuilt itself.
  if (rk::Component* shop = FindComponentByType(Find("UpgradesMenu"), "UpgradesMenu")) {
    // Find may return null here, as in a scene without the shop; FindComponentByType passes that
    // on as null and the call is skipped.
    shop->Invoke("InitialiseUpgradesMenuDelayed");
  }
}

void GameStatus::BuildNewGame() {
  levelsAvailable.clear();
  levelsCompleted.clear();
  bestTime.clear();
  currentLevelsMax = 3;
  AddNextLevel("A01");
  // Appends the items as not owned, then grants and selects the first. Five items give true,
  // false, false, false, false with current = 1, so the selection counts from one while the list
  // counts from zero. The layout holds for a list that is empty on entry, and items must be at
  // least 1 for list[0] to exist.
  auto own = [](std::vector<bool>& list, int items, int& current) {
    for (int i = 0; i < items; ++i) list.push_back(false);
    list[0] = true;
    current = 1;
  };
  own(primaryWeaponBools, 5, primaryWeaponCurrent);
  own(secondaryWeaponBools, 4, secondaryWeaponCurrent);
  own(armorBools, 3, armorCurrent);
  own(propulsionBools, 3, propulsionCurrent);
  own(shieldBools, 3, shieldCurrent);
  own(assistantBools, 3, assistantCurrent);
  own(specialWeaponBools, 3, specialWeaponCurrent);
  forceHiddenJoystick = showTooltipUpgrades = showTooltipAds = soundBool = vibrateBool =
      joystickBool = aimBool = qualityBool = adBool = showTooltipLevels = showTooltipHeader = true;
  creditCurrent = 0;
  debugMode = false;
  qualityLevel = 4;
  qualityLevelHistory.clear();
  game().quality().SetLevel(4);
  // One slot per level index: WriteDebugData overwrites slots 0 to 99 and never grows these lists.
  averageFPS = fps_1 = fps_10 = fps_50 = averageObjects = std::vector<int>(100, 0);
  // Calls WriteSave directly because isLoaded is still false during the first load, and SaveGame
  // would refuse.
  WriteSave();
}

Save GameStatus::ToSave() const {
  return static_cast<const Save&>(*this);
}

Save GameStatus::CreateSaveObject() {
  if (outputDebug) OutputDebug("Saving:");
  return ToSave();
}

void GameStatus::SaveGame() {
  // Before the state is loaded its fields are the template's empty lists; writing them would
  // replace the player's save with an empty one.
  if (!isLoaded) {
    game().log().Line("SaveGame: the game state is not loaded yet; not saved");
    return;
  }
  WriteSave();
}

void GameStatus::WriteSave() {
  if (!HasSaveDirectory()) return;
  // Checked here rather than in SaveGame, so that the write from BuildNewGame is held back too.
  if (keepDamagedSave_) {
    game().log().Once("GameStatus.keepDamaged",
                      "Not saved: the unreadable save file could not be kept aside and stays "
                      "as it is");
    return;
  }
  SaveFile file(game().options().saveDir, [this](const std::string& l) { game().log().Line(l); });
  file.Write(CreateSaveObject());
}

void GameStatus::AddNextLevel(const std::string& inputName) {
  // A level already listed keeps its place and its count of failed attempts. A new one extends
  // both lists together, since AddFailedAttempt uses the index from one list in the other.
  if (IndexOf(levelsAvailable, inputName) >= 0) return;
  levelsAvailable.push_back(inputName);
  failedAttempts.push_back(0);
}

// Records a finished level in memory; the caller has to save. A first completion adds the name and
// the time together to keep both lists aligned. A repeat keeps the lower time: after 42.0, a run
// of 45.0 changes nothing and one of 39.5 replaces it. The last completed level is updated either
// way.
void GameStatus::AddCompletedLevel(const std::string& inputName, float inputNewTime) {
  lastCompletedLevel = inputName;
  int i = IndexOf(levelsCompleted, inputName);
  if (i < 0) {
    levelsCompleted.push_back(inputName);
    bestTime.push_back(inputNewTime);
    return;
  }
  if (static_cast<size_t>(i) < bestTime.size()) {
    if (inputNewTime < bestTime[static_cast<size_t>(i)])
      bestTime[static_cast<size_t>(i)] = inputNewTime;
  }
}

int GameStatus::ReturnLevelIndex(const std::string& inputName) const {
  return IndexOf(levelsAvailable, inputName);
}

float GameStatus::ReturnBestTime(const std::string& inputName, float inputNewTime) const {
  int i = IndexOf(levelsCompleted, inputName);
  // Without a stored time the caller's own time comes back, so a first run counts as its own best.
  if (i < 0 || static_cast<size_t>(i) >= bestTime.size()) return inputNewTime;
  return bestTime[static_cast<size_t>(i)];
}

float GameStatus::GetNormTime(const std::string& inputName) const {
  int i = IndexOf(levelsCompleted, inputName);
  if (i < 0) return 9999.0f;
  // A completed level beyond the table (or with no table at all) has no norm time: 0 pays no
  // time bonus, where 9999 would pay the full bonus for any time.
  if (static_cast<size_t>(i) >= normTime.size()) {
    game().log().Once("GameStatus.noNormTime",
                      "No norm time for " + inputName + ": no time bonus is paid");
    return 0.0f;
  }
  return normTime[static_cast<size_t>(i)];
}

void GameStatus::SetNormTimes() {
  try {
    // Read into a local table first: if loading throws, normTime is left as it was. While it is
    // empty, GetNormTime returns 0 for completed levels.
    std::vector<float> table = LoadNormTimes(game().dataDir() + "/" + kNormTimesFile);
    normTime.insert(normTime.end(), table.begin(), table.end());
  } catch (const std::exception& e) {
    game().log().Line(std::string("Norm times not loaded, no time bonus is paid: ") + e.what());
  }
}

// Stores the new balance at once, unlike AddTimePlayed, whose change stays in memory until the
// next save. SaturatingAdd stops the sum at the limit of int instead of overflowing.
void GameStatus::AddLevelCredits(int inputCount) {
  creditCurrent = SaturatingAdd(creditCurrent, inputCount);
  SaveGame();
}

void GameStatus::AddTimePlayed(int inputCount) {
  timePlayedCurrent = SaturatingAdd(timePlayedCurrent, inputCount);
}

void GameStatus::UpdateLevelBonusBools() {
  levelBonusBools.push_back(true);
}

void GameStatus::WriteDebugData(int inputLevelIndex, int input_fps_1, int input_fps_10,
                                int input_fps_50, int inputAverageFPS, int inputAverageObjects,
                                int inputQualityLevel) {
  bool missed = false;
  // Writes one value if the index fits that list, and otherwise only notes the miss. The five
  // lists are checked one by one, so a short list does not keep the others from being updated.
  auto set = [&](std::vector<int>& list, int value) {
    if (inputLevelIndex >= 0 && static_cast<size_t>(inputLevelIndex) < list.size()) {
      list[static_cast<size_t>(inputLevelIndex)] = value;
    } else {
      missed = true;
    }
  };
  set(fps_1, input_fps_1);
  set(fps_10, input_fps_10);
  set(fps_50, input_fps_50);
  set(averageFPS, inputAverageFPS);
  set(averageObjects, inputAverageObjects);
  if (missed) {
    // Once per index: a level played outside the catalogue (a showcase, a level opened from
    // the command line) reports every few seconds.
    game().log().Once("WriteDebugData.range." + std::to_string(inputLevelIndex),
                      "WriteDebugData: level index " + std::to_string(inputLevelIndex) +
                          " is out of range; frame-rate statistics not recorded");
  }
  // The quality level belongs to no level index, so it is recorded even when the statistics above
  // were out of range.
  qualityLevel = inputQualityLevel;
  qualityLevelHistory.push_back(inputQualityLevel);
  if (qualityLevelHistory.size() > kQualityHistoryKept) {
    // Drops the oldest entries from the front: with 650 entries the first 50 go and the newest 600
    // stay. A longer list from a loaded save is cut to size in the same step.
    qualityLevelHistory.erase(
        qualityLevelHistory.begin(),
        qualityLevelHistory.end() - static_cast<std::ptrdiff_t>(kQualityHistoryKept));
  }
}

void GameStatus::AddFailedAttempt(const std::string& levelName) {
  int i = ReturnLevelIndex(levelName);
  if (i < 0 || static_cast<size_t>(i) >= failedAttempts.size()) {
    game().log().Line("AddFailedAttempt: " + levelName + " is not an available level; ignored");
    return;
  }
  failedAttempts[static_cast<size_t>(i)] = SaturatingAdd(failedAttempts[static_cast<size_t>(i)], 1);
}

// Plays the click through the sound source on the "GameStatus" object, found by name, so it does
// not matter which instance the call arrives on. Without that object or its source nothing is
// played. The pitch is drawn anew for each click so that repeated clicks vary slightly.
void GameStatus::PlayClick(float pan) {
  rk::SceneObject* holder = Find("GameStatus");
  rk::SoundSource* click = holder != nullptr ? holder->Get<rk::SoundSource>() : nullptr;
  if (click == nullptr) return;
  click->pitch = game().random().Range(0.8f, 1.0f);
  click->pan = pan;
  click->Play();
}

// Finds the status by name, as PlayClick does, so the state saved is the one on the "GameStatus"
// object.
void GameStatus::SaveThenQuit() {
  rk::SceneObject* holder = Find("GameStatus");
  GameStatus* status = holder != nullptr ? holder->Get<GameStatus>() : nullptr;
  if (status != nullptr) status->QuitGame();
}

void GameStatus::QuitGame() {
  // Saves before asking to quit. SaveGame reports no result, so a refused save does not hold up
  // the quit.
  SaveGame();
  game().RequestQuit();
}

void GameStatus::OutputDebug(const std::string& inputString) {
  for (const std::string& line : StateDumpLines(ToSave(), inputString)) game().log().Line(line);
}

namespace {

void RegisterGameStatus(rk::TypeBuilder<GameStatus>& t) {
// The saved members live in the Save base; the registry takes them as members of GameStatus.
#define RK_GAME_STATUS_FIELD(name) \
  t.Field(#name, static_cast<decltype(Save::name) GameStatus::*>(&GameStatus::name));
  // Expands to one Field call per saved member. A pointer to an inherited member has the type of a
  // Save member, so the cast is needed to present it as one of GameStatus.
  RK_SAVE_MEMBERS(RK_GAME_STATUS_FIELD)
#undef RK_GAME_STATUS_FIELD
  t.Field("isLoaded", &GameStatus::isLoaded);
  t.Field("normTime", &GameStatus::normTime);
  t.Field("overrideSceneLoad", &GameStatus::overrideSceneLoad);
  t.Field("adPreloaded", &GameStatus::adPreloaded);
  t.Field("outputDebug", &GameStatus::outputDebug);
  // Registers these methods under text names, so they can be called without the C++ type; renaming
  // a string breaks callers that use it.
  t.Operation("LoadGameStatus", &GameStatus::LoadGameStatus);
  t.Operation("SaveGame", &GameStatus::SaveGame);
  t.Operation("AddNextLevel", &GameStatus::AddNextLevel);
  t.Operation("SetNormTimes", &GameStatus::SetNormTimes);
  t.Operation("AddLevelCredits", &GameStatus::AddLevelCredits);
  t.Operation("AddTimePlayed", &GameStatus::AddTimePlayed);
  t.Operation("UpdateLevelBonusBools", &GameStatus::UpdateLevelBonusBools);
  t.Operation("PlayClick", &GameStatus::PlayClick);
  t.Operation("SaveThenQuit", &GameStatus::SaveThenQuit);
  t.Operation("QuitGame", &GameStatus::QuitGame);
  t.Operation("OutputDebug", &GameStatus::OutputDebug);
}

}  // namespace

RK_REGISTER_COMPONENT(GameStatus, RegisterGameStatus);

}  // namespace rk::game
