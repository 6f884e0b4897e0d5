// The screens around the flight on the level canvas "LevelCanvas": aspect-ratio adaptation
// of the controls, the start dialog with the goals and a countdown (time scale 0.3), the
// head-up texts, pause and resume (time scale 0, Escape, the pause button, window focus
// loss), the death dialog (0.2, then 0), the stepped completion dialog (0.3, then 0), and
// leaving the level: restart, or the main menu (optionally through an advertisement).
// Dialogs and buttons exist for the whole level; they are hidden by moving them to
// (-9999, -9999, 0) and shown by moving them back to the positions remembered at start.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rk {
class SceneLoad;
class Text;
}  // namespace rk

namespace rk::game {

class GameStatus;
class LevelGoals;

class ManageCanvasObjects : public rk::Component {
 public:
  Vec3 backgroundPosition{}, pausePosition{}, reversePosition{}, secondaryShootPosition{},
      specialWeaponPosition{}, homePosition{}, soundPosition{}, repeatPosition{}, playPosition{},
      headerPosition{}, levelCompletedDialogPosition{}, youDiedDialogPosition{}, joystickPosition{},
      enableInternetPosition{};
  Ref<GameStatus> gsX;
  Ref<LevelGoals> lgX;
  bool splashscreenRemoved = false;
  bool gameIsPlaying = false;
  float levelStartTimeUnscaled = 0;
  float levelStartTime = 0;
  float creditMemory = 0;
  float inputTimeBonus = 0;
  int i_LevelCompleted = 0;
  float inputCompletedTime = 0;
  int inputNewCredits = 0;
  float primaryWeaponButtonAlpha = 0;
  float secondaryWeaponButtonAlpha = 0;
  float aspectRatio = 2;
  float pixelShiftX = 0;
  float pixelShiftY = 0;
  std::shared_ptr<SceneLoad> loadMainMenuOperation;
  bool adRequested = false;
  bool voluntaryAdRequested = false;
  bool voluntaryAdPreloaded = false;
  Ref<Text> rewarded_AdText;

  void Start() override;
  void Update() override;

  // Start-up pieces and repeating checks.
  void CheckHeaderCircle();
  void CheckCreditText();
  void CheckEnemiesRemaining();
  void ShowLevelStartDialog();
  void StartCountdown();
  void RemoveSplashScreen();
  void UpdateLiveTime();
  void CheckIfPlayerIsAlive();
  // Entry points bound to buttons in the scene data.
  void PauseGame();
  void ResumeGame();
  void RestartLevel();
  void ToMainMenuQuickAd(bool inputShowAd);
  void ToMainMenuRewardedAd(bool inputShowRewardedAd);
  void TryCloseEnableInternetDialog();
  void ActivateMainMenu();
  void HideSpecialWeaponButton();
  void PrimaryButtonFlash();
  void SecondaryButtonFlash();
  // Called by other components.
  void ShowLevelCompletedDialog();
  void PublicShowLevelCompletedDialog(float inputCompletedTimeLocal, int inputNewCreditsLocal,
                                      int inputTimeBonusLocal);
  void ShowDiedDialog();
  void StopTime();
  void ShowAdDelayed();
  void ShowRewardedAdDelayed();
  void ShowEnableInternetDialog();
  void PreloadMainMenu();
  // An advertisement failed to load (the advertising components report it): when the way
  // home is waiting for one with the network up, the player goes on to the main menu
  // without it rather than waiting for good.
  void AdvertisementFailedToLoad();
  // Timer steps of the shoot-button flashes.
  void PrimaryButtonFade();
  void SecondaryButtonFade();

  // Window focus (called by the engine on a change): losing it in play pauses like the
  // pause button.
  void OnApplicationFocus(bool focused);

  // The level is over (death or completion dialog shown): Escape and focus loss no longer
  // toggle pause behind the dialog.
  bool LevelEnded() const { return levelEnded_; }
  // The reward text for a number of completed levels ("Watch ad ( get 20    )", ...).
  static std::string RewardedAdLabel(int completedLevels);

 private:
  void ToMainMenu(bool inputShowAd, bool inputShowRewardedAd);
  void SetTimeScale(float scale);
  void AddPlayTime();
  void AddFailedAttempt();
  bool HasCircle() const;
  void ApplyAspect();
  void RememberPositions();
  void RecordDialog(const char* dialog);
  // This run has an advertising provider (platform services with advertisements on).
  bool AdsAvailable();

  bool levelEnded_ = false;
  bool leaving_ = false;                    // a restart or the way home has begun
  bool internetDialogForRewarded_ = false;  // which advertisement the retry button retries
};

}  // namespace rk::game
