/*
 * Drives the in-level screen: header texts, start countdown, pause, the death dialog and the flash
 * of the shoot buttons. Start lays out the elements, remembers their places and starts several
 * self-rescheduling checks that poll LevelGoals, the clock and the player. Pausing, resuming and
 * dying show or hide elements at the remembered places and set the game's time scale through
 * SetTimeScale. The flags splashscreenRemoved, gameIsPlaying and levelEnded_ decide which of these
 * changes may still happen.
 */
#include "game/level/ManageCanvasObjects.h"

#include "engine/ui/FocusGroup.h"
#include "game/settings/ControlBindings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/level/CanvasElements.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelGoals.h"
#include "game/level/PartnerAccess.h"
#include "game/state/GameStatus.h"

namespace rk::game {
namespace {

constexpr float kReferenceWidth = 2160.0f;
constexpr float kReferenceHeight = 1080.0f;
constexpr float kCountdownRealSeconds = 3.4f;
constexpr float kCountdownStep = 0.05f;
constexpr float kRepeat = 0.2f;

// Rounds halves to even under the default rounding mode, so 2.5 becomes "2" and 3.5 becomes "4". A
// value just below zero such as -0.07 becomes "0" because the integer cast drops the sign.
std::string WholeNumber(float v) {
  return std::to_string(static_cast<int>(std::nearbyint(v)));
}

}  // namespace

// The first true test wins, so the limits must stay ascending: 9 completed levels give 20, 10 give
// 30, and 95 or more give 150. The amounts are padded with spaces so that every label has the same
// length.
std::string ManageCanvasObjects::RewardedAdLabel(int c) {
  const char* tier = c < 10   ? "20    )"
                     : c < 20 ? "30    )"
                     : c < 30 ? "40    )"
                     : c < 40 ? "50    )"
                     : c < 50 ? "60    )"
                     : c < 60 ? "70    )"
                     : c < 70 ? "80    )"
                     : c < 80 ? "90    )"
                     : c < 90 ? "100   )"
                     : c < 95 ? "120   )"
                              : "150   )";
  return std::string("Watch ad ( get ") + tier;
}

void ManageCanvasObjects::Start() {
  CanvasElements ui(*this);
  // Must come before RememberPositions: the remembered places are what Show is given later, and
  // they have to include the shifts for this display.
  ApplyAspect();
  SceneObject* gs = Find("GameStatus");
  gsX = gs ? gs->Get<GameStatus>() : nullptr;
  SceneObject* lg = Find("LevelGoals");
  lgX = lg ? lg->Get<LevelGoals>() : nullptr;
  RememberPositions();

  levelStartTimeUnscaled = static_cast<float>(game().time().realtime());
  // Matches the start time LevelGoals sets for itself. The countdown ends with at most 0.3 of its
  // 3.4 real seconds left, and about 3.1 s at time scale 0.3 is roughly 0.93 s of game time, so
  // the shown time begins near zero.
  levelStartTime = static_cast<float>(game().time().time()) + 1.0f;
  if (LevelGoals* goals = lgX.get()) {
    creditMemory = static_cast<float>(goals->levelCreditsCurrent);
    ui.SetText("HeaderCreditText", "+" + std::to_string(goals->levelCreditsCurrent));
  }

  ui.Hide("LevelCompletedDialog");
  ui.Hide("YouDiedDialog");
  GameStatus* state = gsX.get();
  if (state && state->secondaryWeaponCurrent == 1) ui.Hide("SecondaryShootButton");
  ui.Hide("SpecialWeaponButton");
  ui.Hide("PauseButton");
  ui.Hide("EnableInternetDialog");
  if (state) state->adPreloaded = false;

  SceneObject* label = ui.Get("RewardedAdText");
  rewarded_AdText = label ? label->Get<Text>() : nullptr;
  if (Text* t = rewarded_AdText.get()) {
    t->text = RewardedAdLabel(state ? static_cast<int>(state->levelsCompleted.size()) : 0);
  }

  CheckHeaderCircle();
  CheckCreditText();
  CheckEnemiesRemaining();
  ShowLevelStartDialog();
  // Sets the time scale back to 1 just after the countdown began; the next StartCountdown step
  // returns it to 0.3.
  ResumeGame();
  Schedule("UpdateLiveTime", 1.0f);
  CheckIfPlayerIsAlive();
}

void ManageCanvasObjects::ApplyAspect() {
  CanvasElements ui(*this);
  Camera* cam = Camera::Main(scene());
  const Vec2 screen = game().ScreenSize();
  // Without a camera the screen size is used, and a zero height falls back to 2.0, which avoids
  // the division and means no shift at all.
  aspectRatio = cam ? cam->Aspect() : (screen.y > 0 ? screen.x / screen.y : 2.0f);
  // The reference canvas always fits: on displays narrower than 2:1 the element area shrinks
  // to keep the full width, and the controls below use the height this frees.
  if (SceneObject* area = ui.Get("CanvasArea")) {
    const float s = std::min(1.0f, aspectRatio / 2.0f);
    area->transform().SetLocalScale({s, s, 1});
  }
  if (aspectRatio > 2.0f) {
    // Example: an aspect of 2.4 gives 0.4 * 0.25 * 2160 = 216, so the header and radar move 216 to
    // the right and the listed buttons 216 to the left.
    pixelShiftX = (aspectRatio - 2.0f) * 0.25f * kReferenceWidth;
    const Vec3 shift{pixelShiftX, 0, 0};
    ui.Move("Header", shift);
    ui.Move("Radar", shift);
    for (const char* name : {"PauseButton", "ReverseR", "SpecialWeaponButton",
                             "SecondaryShootButton", "PrimaryShootButton"}) {
      ui.Move(name, Vec3{-pixelShiftX, 0, 0});
    }
  } else if (aspectRatio < 2.0f) {
    // Negative here, hence the minus signs below. An aspect of 1.6 gives -0.4 * 0.25 * 1080 =
    // -108: the header, radar, pause and reverse elements go up 108, the special weapon button up
    // 27 and the primary button down 54.
    pixelShiftY = (aspectRatio - 2.0f) * 0.25f * kReferenceHeight;
    for (const char* name : {"Header", "Radar", "PauseButton", "ReverseR"}) {
      ui.Move(name, Vec3{0, -pixelShiftY, 0});
    }
    ui.Move("SpecialWeaponButton", Vec3{0, -pixelShiftY * 0.25f, 0});
    ui.Move("PrimaryShootButton", Vec3{0, pixelShiftY * 0.5f, 0});
  }
}

void ManageCanvasObjects::RememberPositions() {
  CanvasElements ui(*this);
  backgroundPosition = ui.LocalPosition("Background");
  pausePosition = ui.LocalPosition("PauseButton");
  reversePosition = ui.LocalPosition("ReverseR");
  secondaryShootPosition = ui.LocalPosition("SecondaryShootButton");
  specialWeaponPosition = ui.LocalPosition("SpecialWeaponButton");
  homePosition = ui.LocalPosition("HomeButton");
  soundPosition = ui.LocalPosition("SoundButton");
  repeatPosition = ui.LocalPosition("RepeatButton");
  playPosition = ui.LocalPosition("PlayButton");
  headerPosition = ui.LocalPosition("Header");
  levelCompletedDialogPosition = ui.LocalPosition("LevelCompletedDialog");
  youDiedDialogPosition = ui.LocalPosition("YouDiedDialog");
  joystickPosition = ui.LocalPosition("Joystick");
  enableInternetPosition = ui.LocalPosition("EnableInternetDialog");
}

bool ManageCanvasObjects::HasCircle() const {
  LevelGoals* goals = lgX.get();
  return goals && goals->endOfLevelCircle;
}

// Logs real changes only, since setting the current scale again returns early; callers can
// therefore set it freely. The logged value is rounded to three decimals, so that 0.3f is written
// as 0.3 and not as 0.30000001.
void ManageCanvasObjects::SetTimeScale(float scale) {
  Time& time = game().time();
  if (time.timeScale() == scale) return;
  time.SetTimeScale(scale);
  LevelEvents::Of(game()).Add(game(), "timeScale",
                              {{"scale", std::round(scale * 1000.0) / 1000.0}});
}

void ManageCanvasObjects::RecordDialog(const char* dialog) {
  LevelEvents::Of(game()).Add(game(), "dialog", {{"dialog", dialog}});
}

void ManageCanvasObjects::Update() {
  // Escape (the device back key) toggles pause while the level is in play, unless a dialog in
  // front (a play tooltip) takes it to close itself.
  if (ControlBindings::Of(game()).Pressed("Escape") && !levelEnded_ &&
      FocusGroup::FrontCancelButton(game()) == nullptr) {
    if (gameIsPlaying) {
      PauseGame();
    } else {
      ResumeGame();
    }
  }
}

void ManageCanvasObjects::OnApplicationFocus(bool focused) {
  // Switching away pauses like the pause button; coming back leaves the pause screen up.
  if (!focused && gameIsPlaying && !levelEnded_) {
    LevelEvents::Of(game()).Add(game(), "focusLost");
    PauseGame();
  }
}

// Only the alpha of the circle icon changes, keeping its colour; the blue background is made wider
// when the level has a circle.
void ManageCanvasObjects::CheckHeaderCircle() {
  CanvasElements ui(*this);
  SceneObject* blue = ui.Get("BlueBg");
  const Color circle = ui.ImageColor("HeaderCircle");
  if (HasCircle()) {
    if (blue) blue->transform().SetLocalPose({-1.05f, -0.05f, 0}, 0, {0.015f, 0.015f, 1});
    ui.SetImageColor("HeaderCircle", {circle.r, circle.g, circle.b, 1});
  } else {
    if (blue) blue->transform().SetLocalPose({-0.4f, -0.05f, 0}, 0, {0.013f, 0.015f, 1});
    ui.SetImageColor("HeaderCircle", {circle.r, circle.g, circle.b, 0});
  }
}

void ManageCanvasObjects::CheckCreditText() {
  // Scheduled before the early return, so the check goes on running while there is no goals object
  // or no new credit.
  Schedule("CheckCreditText", kRepeat);
  LevelGoals* goals = lgX.get();
  if (!goals || static_cast<float>(goals->levelCreditsCurrent) == creditMemory) return;
  creditMemory = static_cast<float>(goals->levelCreditsCurrent);
  CanvasElements ui(*this);
  ui.SetText("HeaderCreditText", "+" + std::to_string(goals->levelCreditsCurrent));
  ui.Play("NewCreditEffect");
}

void ManageCanvasObjects::CheckEnemiesRemaining() {
  Schedule("CheckEnemiesRemaining", kRepeat);
  LevelGoals* goals = lgX.get();
  if (!goals) return;
  const int remaining = goals->killsRequired - goals->currentKills;
  // Kills beyond the goal (or a goal lifted to -1) show as none left, not a negative count.
  CanvasElements(*this).SetText("EnemiesRemainingText", std::to_string(std::max(0, remaining)));
  // The ads are requested with one enemy left, ahead of the level's end; a level that needs no
  // kills gets here on the first check.
  if (remaining > 1) return;
  GameStatus* state = gsX.get();
  // adRequested is set only when a request is really made, so if adBool turns true later a
  // following check still sends it. The rewarded ad below does not depend on adBool.
  if (!adRequested && state && state->adBool) {
    adRequested = true;
    PartnerAccess::Call(Find("LevelFinishedAd"), "FullscreenAd", "RequestInterstitial");
  }
  if (!voluntaryAdRequested) {
    voluntaryAdRequested = true;
    PartnerAccess::Call(Find("LevelFinishedRewardedAd"), "LevelFinishedRewardedAd",
                        "PreloadVoluntaryAd");
  }
}

// Fills the two goal lines. With kills and a circle, both are used; with a circle alone, it takes
// the first line, the enemy icon goes and the circle image moves up by 4.2; without a circle, its
// image turns transparent and the second line is free for optionalSecondGoal.
void ManageCanvasObjects::ShowLevelStartDialog() {
  CanvasElements ui(*this);
  LevelGoals* goals = lgX.get();
  const bool destroyAll = goals && goals->destroyAllBool;
  if (destroyAll) ui.SetText("Goal1Text", "Destroy all " + goals->destroyAllText + ".");
  if (!HasCircle()) {
    ui.SetImageColor("Circle", {0, 0, 0, 0});
    if (goals && !goals->optionalSecondGoal.empty()) {
      ui.SetText("Goal2Text", goals->optionalSecondGoal);
    }
  } else if (destroyAll) {
    ui.SetText("Goal2Text", "Reach the circle.");
  } else {
    ui.SetText("Goal1Text", "Reach the circle.");
    ui.HideWorld("CountdownEnemyIcon");
    if (SceneObject* circle = ui.Get("Circle")) circle->transform().Translate({0, 4.2f, 0});
  }
  RecordDialog("start");
  StartCountdown();
}

void ManageCanvasObjects::StartCountdown() {
  // A pause during the countdown ended it; a step still pending from before must not bring
  // the slow motion back.
  if (splashscreenRemoved) return;
  SetTimeScale(0.3f);
  // Measured in real time, so the slow motion set above does not stretch the countdown. It starts
  // at 3.4, shown as "3", and ends once 0.3 or less is left.
  const float remaining =
      levelStartTimeUnscaled + kCountdownRealSeconds - static_cast<float>(game().time().realtime());
  CanvasElements(*this).SetText("CountdownText", WholeNumber(remaining));
  if (remaining > 0.3f) {
    Schedule("StartCountdown", kCountdownStep);
  } else {
    RemoveSplashScreen();
  }
}

void ManageCanvasObjects::RemoveSplashScreen() {
  CanvasElements ui(*this);
  ui.HideWorld("CountdownDialog");
  SetTimeScale(1.0f);
  ui.Show("PauseButton", pausePosition);
  // PauseGame comes through here on every pause, so the flag is tested before it is set to log the
  // end of the countdown only once.
  if (!splashscreenRemoved) RecordDialog("countdownEnded");
  splashscreenRemoved = true;
}

void ManageCanvasObjects::ResumeGame() {
  CanvasElements ui(*this);
  ui.Hide("Background");
  if (splashscreenRemoved) ui.Show("PauseButton", pausePosition);
  GameStatus* state = gsX.get();
  if (state && state->specialWeaponCurrent > 1) {
    Component* gun = PartnerAccess::Find(Find("BulletShooter"), "ObjectShooter");
    // The flag is read by name as JSON; anything but a boolean false, such as a missing gun,
    // leaves the button hidden.
    const nlohmann::json fired = gun ? PartnerAccess::Read(*gun, "specialWeaponFired") : nullptr;
    if (fired.is_boolean() && !fired.get<bool>()) {
      ui.Show("SpecialWeaponButton", specialWeaponPosition);
      // The button holds a sprite for each of the weapons 2 and 3; the one not equipped is
      // removed. Higher values remove neither.
      const char* other = state->specialWeaponCurrent == 2   ? "BlackPandaSprite"
                          : state->specialWeaponCurrent == 3 ? "ClusterDuckSprite"
                                                             : nullptr;
      if (other) Destroy(ui.Get(other));
    }
  }
  for (const char* name : {"HomeButton", "SoundButton", "RepeatButton", "PlayButton"}) {
    ui.Hide(name);
  }
  ui.Show("ReverseR", reversePosition);
  ui.Show("Header", headerPosition);
  ui.Show("Joystick", joystickPosition);
  if (Component* monitor = PartnerAccess::Find(Find("QualityCalculations"), "FPSDisplay")) {
    // Empties the monitor's short list on each resume. The full list, from which LevelGoals takes
    // its percentiles, is not touched here.
    PartnerAccess::Write(*monitor, "fpsList", nlohmann::json::array());
  }
  SetTimeScale(1.0f);
  // Must run before gameIsPlaying is set. The call from Start falls within the countdown, so
  // splashscreenRemoved keeps it out of the log.
  if (!gameIsPlaying && i_LevelCompleted == 0 && splashscreenRemoved) RecordDialog("resumed");
  gameIsPlaying = true;
}

void ManageCanvasObjects::PauseGame() {
  // Comes first because it shows the pause button and sets the time scale to 1; run any later, it
  // would undo the hiding and the stop below. It also ends a countdown still in progress.
  RemoveSplashScreen();
  CanvasElements ui(*this);
  ui.Show("Background", backgroundPosition);
  ui.Hide("SpecialWeaponButton");
  ui.Show("HomeButton", homePosition);
  ui.Show("SoundButton", soundPosition);
  ui.Show("RepeatButton", repeatPosition);
  ui.Show("PlayButton", playPosition);
  for (const char* name : {"Header", "Joystick", "PauseButton", "ReverseR"}) ui.Hide(name);
  SetTimeScale(0.0f);
  gameIsPlaying = false;
  RecordDialog("paused");
}

void ManageCanvasObjects::UpdateLiveTime() {
  Schedule("UpdateLiveTime", 1.0f);
  const float played = static_cast<float>(game().time().time()) - levelStartTime;
  CanvasElements(*this).SetText("LiveTimeText", WholeNumber(played));
}

// Looks for the player once a second and stops rescheduling when none is found, so the death
// dialog is asked for once per chain of checks.
void ManageCanvasObjects::CheckIfPlayerIsAlive() {
  if (!FindWithTag("Player")) {
    ShowDiedDialog();
    return;
  }
  Schedule("CheckIfPlayerIsAlive", 1.0f);
}

void ManageCanvasObjects::ShowDiedDialog() {
  // A level whose goals are met is won: a death after that (or during the completion
  // dialog) does not turn it into a failure.
  LevelGoals* goals = lgX.get();
  if (levelEnded_ || (goals && goals->GoalsMet())) return;
  // From here on Update and OnApplicationFocus no longer pause or resume, so Escape cannot restart
  // time behind the dialog.
  levelEnded_ = true;
  CanvasElements ui(*this);
  ui.Show("YouDiedDialog", youDiedDialogPosition);
  ui.Hide("PauseButton");
  ui.Hide("ReverseR");
  ui.Show("HomeButton", homePosition);
  ui.Show("RepeatButton", repeatPosition);
  ui.Hide("Joystick");
  // The scene goes on in slow motion behind the dialog until StopTime freezes it.
  SetTimeScale(0.2f);
  Schedule("StopTime", 3.0f);
  RecordDialog("died");
}

void ManageCanvasObjects::StopTime() {
  SetTimeScale(0.0f);
}

// Lasts only until the next ResumeGame, which shows the button again unless specialWeaponFired
// reads true by then.
void ManageCanvasObjects::HideSpecialWeaponButton() {
  CanvasElements(*this).Hide("SpecialWeaponButton");
}

void ManageCanvasObjects::PrimaryButtonFlash() {
  primaryWeaponButtonAlpha = 0.2f;
  // Drops the pending step of an earlier flash; otherwise two chains would lower the same alpha
  // and the button would fade twice as fast.
  Cancel("PrimaryButtonFade");
  PrimaryButtonFade();
}

// Draws first and then lowers the alpha by 0.01 every 0.025 s, so a flash from 0.2 lasts about 20
// steps or half a second. The chain ends by not rescheduling once the alpha is used up, leaving
// the button almost transparent.
void ManageCanvasObjects::PrimaryButtonFade() {
  if (primaryWeaponButtonAlpha <= 0) return;
  CanvasElements(*this).SetImageColor("PrimaryShootButton", {1, 1, 1, primaryWeaponButtonAlpha});
  primaryWeaponButtonAlpha -= 0.01f;
  Schedule("PrimaryButtonFade", 0.025f);
}

// Works like PrimaryButtonFlash but with its own alpha and its own scheduled step, so both buttons
// can fade at the same time.
void ManageCanvasObjects::SecondaryButtonFlash() {
  secondaryWeaponButtonAlpha = 0.2f;
  Cancel("SecondaryButtonFade");
  SecondaryButtonFade();
}

void ManageCanvasObjects::SecondaryButtonFade() {
  if (secondaryWeaponButtonAlpha <= 0) return;
  CanvasElements(*this).SetImageColor("SecondaryShootButton",
                                      {1, 1, 1, secondaryWeaponButtonAlpha});
  secondaryWeaponButtonAlpha -= 0.01f;
  Schedule("SecondaryButtonFade", 0.025f);
}

}  // namespace rk::game
