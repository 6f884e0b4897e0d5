// The game state: level progress, equipment, credits, play time, settings, tooltip flags and
// per-level frame-rate statistics, on the scene object "GameStatus" that survives every scene
// change. Other components find that object, read and change these fields directly, and
// call the operations below; the state reaches the save file only through SaveGame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/Save.h"

namespace rk::game {

class GameStatus : public rk::Component, public Save {
 public:
  // The saved fields (levelsAvailable ... qualityLevelHistory) are the members of the Save
  // record this component derives from, so the two can never drift apart.

  // ---- not saved ----
  bool isLoaded = false;
  std::vector<float> normTime;
  std::string overrideSceneLoad;
  bool adPreloaded = false;
  bool outputDebug = false;

  // The quality history keeps this many newest entries (the frame-rate monitor reads as many).
  static constexpr size_t kQualityHistoryKept = 600;

  void Start() override;
  void Update() override;

  void LoadGameStatus();
  // Writes the state to the save file; refused (with a log line) before the state is loaded.
  void SaveGame();
  Save CreateSaveObject();
  void AddNextLevel(const std::string& inputName);
  void AddCompletedLevel(const std::string& inputName, float inputNewTime);
  int ReturnLevelIndex(const std::string& inputName) const;
  float ReturnBestTime(const std::string& inputName, float inputNewTime) const;
  float GetNormTime(const std::string& inputName) const;
  void SetNormTimes();
  void AddLevelCredits(int inputCount);
  void AddTimePlayed(int inputCount);
  void UpdateLevelBonusBools();
  void WriteDebugData(int inputLevelIndex, int input_fps_1, int input_fps_10, int input_fps_50,
                      int inputAverageFPS, int inputAverageObjects, int inputQualityLevel);
  void PlayClick(float pan);
  void SaveThenQuit();
  void QuitGame();
  void OutputDebug(const std::string& inputString);

  // Adds one failed attempt to an available level; an unknown level is logged and ignored.
  void AddFailedAttempt(const std::string& levelName);

 private:
  void BuildNewGame();
  void WriteSave();
  Save ToSave() const;
  // The save file, or none when the game runs without a persistent data directory.
  bool HasSaveDirectory() const;

  // Set when an unreadable save could not be moved aside: saving is then off for the run.
  bool keepDamagedSave_ = false;
};

}  // namespace rk::game
