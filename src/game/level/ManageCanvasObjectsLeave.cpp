// The end of a level on the level canvas: the stepped completion dialog, restart, and the
// way back to the main menu (directly, or through an interstitial or rewarded
// advertisement when those partners are present), plus the registration of the component.
#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/level/CanvasElements.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelGoals.h"
#include "game/level/ManageCanvasObjects.h"
#include "game/level/PartnerAccess.h"
#include "game/state/GameStatus.h"
#include "platform/PlatformServices.h"

namespace rk::game {
namespace {

// Game seconds between dialog steps. At the dialog's time scale of 0.3 one step takes about a
// third of a real second.
constexpr float kDialogStep = 0.1f;
// Steps 0 to 5 fill the dialog and 6 to 19 only pass time, so the scene runs on in slow motion for
// 20 x 0.1 = 2 game seconds, about 6.7 real ones, before it stops.
constexpr int kLastDialogStep = 20;
constexpr const char* kMainMenu = "Main Menu";
constexpr const char* kInterstitialObject = "LevelFinishedAd";
constexpr const char* kInterstitialType = "FullscreenAd";
constexpr const char* kRewardedObject = "LevelFinishedRewardedAd";
constexpr const char* kRewardedType = "LevelFinishedRewardedAd";

// Rounds halves to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int Rounded(float v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

// Stores the results in fields, since the later steps come from a timer without arguments, and
// runs a step at once. The step counter is not reset here, so the sequence starts from wherever
// i_LevelCompleted stands, 0 in a fresh component.
void ManageCanvasObjects::PublicShowLevelCompletedDialog(float inputCompletedTimeLocal,
                                                         int inputNewCreditsLocal,
                                                         int inputTimeBonusLocal) {
  inputCompletedTime = inputCompletedTimeLocal;
  inputNewCredits = inputNewCreditsLocal;
  inputTimeBonus = static_cast<float>(inputTimeBonusLocal);
  ShowLevelCompletedDialog();
}

// Runs one step per call and then schedules itself, so the dialog fills up line by line.
// i_LevelCompleted carries the position between calls.
void ManageCanvasObjects::ShowLevelCompletedDialog() {
  CanvasElements ui(*this);
  GameStatus* state = gsX.get();
  // A run without an advertising provider (none installed, or switched off) offers none.
  const bool provider = AdsAvailable();
  // This can only be true with a game state present, which is why case 0 reads state->adPreloaded
  // without a null test of its own.
  const bool ads = state && state->adBool && provider;
  if (!ads) {
    ui.SetText("QuickAdText", "Continue");
    ui.HideWorld("QuickAdTwinkle");
  }
  // The rewarded offer depends on the provider alone; adBool affects just the quick advertisement.
  if (!provider) ui.HideWorld("RewardedAdButton");
  const std::string& level = game().scenes().activeSceneName();
  const int step = i_LevelCompleted;
  switch (step) {
    case 0:
      levelEnded_ = true;
      PreloadMainMenu();
      SetTimeScale(0.3f);
      ui.Show("LevelCompletedDialog", levelCompletedDialogPosition);
      for (const char* name :
           {"PauseButton", "ReverseR", "SpecialWeaponButton", "Header", "Joystick"}) {
        ui.Hide(name);
      }
      if (ads && !state->adPreloaded) {
        PartnerAccess::Call(Find(kInterstitialObject), kInterstitialType, "RequestInterstitial");
      }
      if (!voluntaryAdPreloaded) {
        PartnerAccess::Call(Find(kRewardedObject), kRewardedType, "PreloadVoluntaryAd");
      }
      RecordDialog("completed");
      break;
    case 1:
      ui.SetText("NewTimeText", std::to_string(Rounded(inputCompletedTime)) + "s");
      ui.Play("NewTimeEffect");
      break;
    case 2: {
      // Without a game state the time just flown stands in as the best.
      const float best =
          state ? state->ReturnBestTime(level, inputCompletedTime) : inputCompletedTime;
      ui.SetText("BestTimeText", std::to_string(Rounded(best)) + "s");
      ui.Play("BestTimeEffect");
      break;
    }
    case 3:
      ui.SetText("KillScoreText", std::to_string(inputNewCredits));
      ui.Play("KillScoreEffect");
      break;
    case 4:
      ui.SetText("TimeBonusText", std::to_string(Rounded(inputTimeBonus)));
      ui.Play("TimeBonusEffect");
      break;
    case 5:
      // Uses the same rounded bonus as step 4, so the shown figures add up: 120 credits and a
      // bonus of 35 give 155.
      ui.SetText("TotalScoreText", std::to_string(Rounded(inputTimeBonus) + inputNewCredits));
      ui.Play("TotalScoreEffect");
      break;
    case kLastDialogStep:
      // The last step freezes the game and schedules nothing more, which ends the chain.
      SetTimeScale(0.0f);
      break;
    default:
      break;
  }
  // A full run records seven events, steps 0 to 5 and 20; the idle steps in between are left out.
  if (step <= 5 || step == kLastDialogStep) {
    LevelEvents::Of(game()).Add(game(), "completionStep", {{"step", step}});
  }
  ++i_LevelCompleted;
  // Step 19 schedules the call that runs step 20. A call after that counts on but matches no case
  // and sets no timer.
  if (step < kLastDialogStep) Schedule("ShowLevelCompletedDialog", kDialogStep);
}

// Whoever asks first starts the one main-menu load; later calls find the handle and return. The
// false argument holds activation back until ActivateMainMenu.
void ManageCanvasObjects::PreloadMainMenu() {
  if (loadMainMenuOperation) return;
  loadMainMenuOperation = game().scenes().LoadSceneInBackground(kMainMenu, false);
}

void ManageCanvasObjects::ActivateMainMenu() {
  if (loadMainMenuOperation) loadMainMenuOperation->AllowActivation(true);
}

void ManageCanvasObjects::AddPlayTime() {
  const float played = static_cast<float>(game().time().time()) - levelStartTime;
  // Leaving before the level's start time has passed adds nothing.
  if (played <= 0) return;
  // Whole seconds, added with saturation (a huge span cannot wrap the total).
  const int seconds = static_cast<int>(std::min(played, 2.0e9f));
  if (GameStatus* state = gsX.get()) state->AddTimePlayed(seconds);
}

void ManageCanvasObjects::AddFailedAttempt() {
  if (GameStatus* state = gsX.get()) {
    state->AddFailedAttempt(game().scenes().activeSceneName());
  }
}

void ManageCanvasObjects::RestartLevel() {
  // One exit per level: a second press must not count twice, and once the way home has
  // begun (its main-menu load is queued first) a reload could never activate.
  if (leaving_) return;
  // Shared with ToMainMenu, so whichever exit is pressed first locks out the other.
  leaving_ = true;
  // A restart at or before levelStartTime counts as no attempt and saves nothing.
  if (static_cast<float>(game().time().time()) > levelStartTime) {
    AddPlayTime();
    AddFailedAttempt();
    if (GameStatus* state = gsX.get()) state->SaveGame();
  }
  LevelEvents::Of(game()).Add(game(), "restart");
  game().scenes().LoadSceneInBackground(game().scenes().activeSceneName(), true);
}

// The two public entry points take one flag each and pass false for the other, so ToMainMenu is
// asked for at most one kind of advertisement.
void ManageCanvasObjects::ToMainMenuQuickAd(bool inputShowAd) {
  ToMainMenu(inputShowAd, false);
}

void ManageCanvasObjects::ToMainMenuRewardedAd(bool inputShowRewardedAd) {
  ToMainMenu(false, inputShowRewardedAd);
}

// Picks one of three ways home: interstitial, rewarded, or straight to the menu. On either
// advertisement way the menu load is held back while a loaded advertisement is shown, the internet
// dialog comes up, or a request is sent and polled for by timer.
void ManageCanvasObjects::ToMainMenu(bool inputShowAd, bool inputShowRewardedAd) {
  // One exit per level: no second play time, attempt or advertisement chain.
  if (leaving_) return;
  leaving_ = true;
  AddPlayTime();
  // The way out runs on game-time timers (advertisement retries): the death dialog's pending
  // stop and the completion dialog's last step must not freeze it at time scale 0.
  Cancel("StopTime");
  Cancel("ShowLevelCompletedDialog");
  SetTimeScale(1.0f);
  AddFailedAttempt();
  LevelEvents::Of(game()).Add(game(), "toMainMenu");
  GameStatus* state = gsX.get();
  auto* platform = game().Service<PlatformServices>();
  // No platform service counts as online, but that case never reaches the advertisement branches,
  // since AdsAvailable is false without the service.
  const bool online = !platform || platform->reachability().Reachable();
  // A missing advertising partner or provider is skipped: the player goes straight to the
  // main menu.
  const bool provider = AdsAvailable();
  // True only with a game state, so the branch below may dereference it. The adBool setting
  // applies here but not to the rewarded kind.
  const bool interstitial = provider && state && state->adBool && inputShowAd &&
                            PartnerAccess::Find(Find(kInterstitialObject), kInterstitialType);
  const bool rewarded =
      provider && inputShowRewardedAd && PartnerAccess::Find(Find(kRewardedObject), kRewardedType);
  Log& log = game().log();
  if (interstitial) {
    // The advertisement's close event activates this load.
    PreloadMainMenu();
    if (state->adPreloaded) {
      log.Line("Ad should be preloaded and I should be showing ad now...");
      PartnerAccess::Call(Find(kInterstitialObject), kInterstitialType, "ShowAd");
    } else if (!online) {
      log.Line("Ad is not preloaded AND there is no internet -> turn it on!");
      // Tells TryCloseEnableInternetDialog which advertisement to request again.
      internetDialogForRewarded_ = false;
      ShowEnableInternetDialog();
    } else {
      log.Line("ad was not preloaded, try loading now and showing ad in 1 second");
      state->adPreloaded = false;
      PartnerAccess::Call(Find(kInterstitialObject), kInterstitialType, "RequestInterstitial");
      // First look after 2 game seconds, then every 3 from ShowAdDelayed: at 2, 5, 8 and so on
      // until the advertisement is there, its partner is gone or a failed load is reported.
      Schedule("ShowAdDelayed", 2.0f);
    }
  } else if (!rewarded) {
    // The load held back at completion is let go; otherwise the menu loads now (never both).
    if (loadMainMenuOperation) {
      ActivateMainMenu();
    } else {
      loadMainMenuOperation = game().scenes().LoadSceneInBackground(kMainMenu, true);
    }
  } else {
    // Same three cases as for the interstitial, with the loaded flag kept on this component
    // instead of the game state.
    PreloadMainMenu();
    if (voluntaryAdPreloaded) {
      log.Line("voluntary ad should be preloaded and showing now...");
      PartnerAccess::Call(Find(kRewardedObject), kRewardedType, "ShowLoadedVoluntaryAd");
    } else if (!online) {
      internetDialogForRewarded_ = true;
      ShowEnableInternetDialog();
    } else {
      log.Line("voluntary ad was not preloaded, try loading now and showing ad in 1 second");
      voluntaryAdPreloaded = false;
      PartnerAccess::Call(Find(kRewardedObject), kRewardedType, "PreloadVoluntaryAd");
      Schedule("ShowRewardedAdDelayed", 2.0f);
    }
  }
}

// Needs both the platform service and its advertisements available. False takes the offers off the
// completion dialog and sends ToMainMenu straight to the menu.
bool ManageCanvasObjects::AdsAvailable() {
  auto* platform = game().Service<PlatformServices>();
  return platform != nullptr && platform->adsAvailable();
}

// Timer step that waits for the interstitial. Each call shows it, opens the menu or schedules the
// next look; once it is shown no timer is left, and the held-back menu load waits for
// ActivateMainMenu.
void ManageCanvasObjects::ShowAdDelayed() {
  GameStatus* state = gsX.get();
  SceneObject* ad = Find(kInterstitialObject);
  if (!PartnerAccess::Find(ad, kInterstitialType)) {
    ActivateMainMenu();  // the partner went away: nothing to wait for
  } else if (state && state->adPreloaded) {
    PartnerAccess::Call(ad, kInterstitialType, "ShowAd");
  } else {
    Schedule("ShowAdDelayed", 3.0f);
  }
}

// Rewarded twin of ShowAdDelayed. It needs no game state, since voluntaryAdPreloaded lives on this
// component.
void ManageCanvasObjects::ShowRewardedAdDelayed() {
  SceneObject* ad = Find(kRewardedObject);
  if (!PartnerAccess::Find(ad, kRewardedType)) {
    ActivateMainMenu();
  } else if (voluntaryAdPreloaded) {
    PartnerAccess::Call(ad, kRewardedType, "ShowLoadedVoluntaryAd");
  } else {
    Schedule("ShowRewardedAdDelayed", 3.0f);
  }
}

void ManageCanvasObjects::AdvertisementFailedToLoad() {
  // A pending timer is the sign that the player is waiting on the way home. Failures of the early
  // requests made by the completion dialog find no timer and change nothing.
  if (!IsScheduled("ShowAdDelayed") && !IsScheduled("ShowRewardedAdDelayed")) return;
  // Offline, the enable-internet dialog is the way on; its retry may fail while offline.
  auto* platform = game().Service<PlatformServices>();
  // The timers keep running in this case, so an advertisement that loads later is still shown. A
  // missing platform service counts as online.
  if (platform != nullptr && !platform->reachability().Reachable()) return;
  game().log().Line("The advertisement could not be loaded: on to the main menu without it");
  // Both polls stop before the menu is let go, so neither can call for an advertisement during the
  // change of scene, and a repeated report returns at the top.
  Cancel("ShowAdDelayed");
  Cancel("ShowRewardedAdDelayed");
  ActivateMainMenu();
}

void ManageCanvasObjects::ShowEnableInternetDialog() {
  CanvasElements ui(*this);
  ui.Hide("LevelCompletedDialog");
  ui.Show("EnableInternetDialog", enableInternetPosition);
  RecordDialog("enableInternet");
}

// Requests the advertisement again and starts the matching poll, with the first look after 1 game
// second. The connection is not tested here; while still offline, a failure report leaves the poll
// running.
void ManageCanvasObjects::TryCloseEnableInternetDialog() {
  // A retry chain already waits for the advertisement: another press changes nothing.
  if (IsScheduled("ShowAdDelayed") || IsScheduled("ShowRewardedAdDelayed")) return;
  if (internetDialogForRewarded_) {
    PartnerAccess::Call(Find(kRewardedObject), kRewardedType, "PreloadVoluntaryAd");
    Schedule("ShowRewardedAdDelayed", 1.0f);
  } else {
    PartnerAccess::Call(Find(kInterstitialObject), kInterstitialType, "RequestInterstitial");
    Schedule("ShowAdDelayed", 1.0f);
  }
}

}  // namespace rk::game

// Makes fields and methods reachable by name. Schedule and Cancel use the same strings, so
// renaming an operation here means changing each call that spells it. The load handle, the private
// flags and PublicShowLevelCompletedDialog have no entry.
RK_REGISTER_COMPONENT(rk::game::ManageCanvasObjects,
                      [](rk::TypeBuilder<rk::game::ManageCanvasObjects>& t) {
                        using M = rk::game::ManageCanvasObjects;
                        t.Field("backgroundPosition", &M::backgroundPosition);
                        t.Field("pausePosition", &M::pausePosition);
                        t.Field("reversePosition", &M::reversePosition);
                        t.Field("secondaryShootPosition", &M::secondaryShootPosition);
                        t.Field("specialWeaponPosition", &M::specialWeaponPosition);
                        t.Field("homePosition", &M::homePosition);
                        t.Field("soundPosition", &M::soundPosition);
                        t.Field("repeatPosition", &M::repeatPosition);
                        t.Field("playPosition", &M::playPosition);
                        t.Field("headerPosition", &M::headerPosition);
                        t.Field("levelCompletedDialogPosition", &M::levelCompletedDialogPosition);
                        t.Field("youDiedDialogPosition", &M::youDiedDialogPosition);
                        t.Field("joystickPosition", &M::joystickPosition);
                        t.Field("enableInternetPosition", &M::enableInternetPosition);
                        t.Field("gsX", &M::gsX);
                        t.Field("lgX", &M::lgX);
                        t.Field("splashscreenRemoved", &M::splashscreenRemoved);
                        t.Field("gameIsPlaying", &M::gameIsPlaying);
                        t.Field("levelStartTimeUnscaled", &M::levelStartTimeUnscaled);
                        t.Field("levelStartTime", &M::levelStartTime);
                        t.Field("creditMemory", &M::creditMemory);
                        t.Field("inputTimeBonus", &M::inputTimeBonus);
                        t.Field("i_LevelCompleted", &M::i_LevelCompleted);
                        t.Field("inputCompletedTime", &M::inputCompletedTime);
                        t.Field("inputNewCredits", &M::inputNewCredits);
                        t.Field("primaryWeaponButtonAlpha", &M::primaryWeaponButtonAlpha);
                        t.Field("secondaryWeaponButtonAlpha", &M::secondaryWeaponButtonAlpha);
                        t.Field("aspectRatio", &M::aspectRatio);
                        t.Field("pixelShiftX", &M::pixelShiftX);
                        t.Field("pixelShiftY", &M::pixelShiftY);
                        t.Field("adRequested", &M::adRequested);
                        t.Field("voluntaryAdRequested", &M::voluntaryAdRequested);
                        t.Field("voluntaryAdPreloaded", &M::voluntaryAdPreloaded);
                        t.Field("rewarded_AdText", &M::rewarded_AdText);
                        t.Operation("CheckHeaderCircle", &M::CheckHeaderCircle);
                        t.Operation("CheckCreditText", &M::CheckCreditText);
                        t.Operation("CheckEnemiesRemaining", &M::CheckEnemiesRemaining);
                        t.Operation("ShowLevelStartDialog", &M::ShowLevelStartDialog);
                        t.Operation("StartCountdown", &M::StartCountdown);
                        t.Operation("RemoveSplashScreen", &M::RemoveSplashScreen);
                        t.Operation("UpdateLiveTime", &M::UpdateLiveTime);
                        t.Operation("CheckIfPlayerIsAlive", &M::CheckIfPlayerIsAlive);
                        t.Operation("PauseGame", &M::PauseGame);
                        t.Operation("ResumeGame", &M::ResumeGame);
                        t.Operation("RestartLevel", &M::RestartLevel);
                        t.Operation("ToMainMenuQuickAd", &M::ToMainMenuQuickAd);
                        t.Operation("ToMainMenuRewardedAd", &M::ToMainMenuRewardedAd);
                        t.Operation("TryCloseEnableInternetDialog",
                                    &M::TryCloseEnableInternetDialog);
                        t.Operation("ActivateMainMenu", &M::ActivateMainMenu);
                        t.Operation("HideSpecialWeaponButton", &M::HideSpecialWeaponButton);
                        t.Operation("PrimaryButtonFlash", &M::PrimaryButtonFlash);
                        t.Operation("SecondaryButtonFlash", &M::SecondaryButtonFlash);
                        t.Operation("ShowLevelCompletedDialog", &M::ShowLevelCompletedDialog);
                        t.Operation("ShowDiedDialog", &M::ShowDiedDialog);
                        t.Operation("StopTime", &M::StopTime);
                        t.Operation("ShowAdDelayed", &M::ShowAdDelayed);
                        t.Operation("ShowRewardedAdDelayed", &M::ShowRewardedAdDelayed);
                        t.Operation("ShowEnableInternetDialog", &M::ShowEnableInternetDialog);
                        t.Operation("PreloadMainMenu", &M::PreloadMainMenu);
                        t.Operation("PrimaryButtonFade", &M::PrimaryButtonFade);
                        t.Operation("SecondaryButtonFade", &M::SecondaryButtonFade);
                        t.Operation("OnApplicationFocus", &M::OnApplicationFocus);
                      });
