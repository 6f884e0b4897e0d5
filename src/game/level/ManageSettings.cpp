/*
 * Shows five boolean flags of the game state as pairs of yes/no marks and writes the player's
 * presses back to them. Start records where each mark rests, then LoadSettings redraws the marks
 * from the flags, trying again later while the state is not loaded. A press runs through Toggle,
 * which flips one flag, redraws through LoadSettings and then saves. Being hidden is purely a
 * matter of position: the panel and the marks that don't apply are sent to the same far point, and
 * IsOpen tells the panel's state from its x coordinate.
 */
#include "game/level/ManageSettings.h"

#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/CanvasElements.h"
#include "game/settings/SettingsPages.h"
#include "game/settings/SoundLevels.h"
#include "game/state/GameStatus.h"

namespace rk::game {

void ManageSettings::Start() {
  // Has to be set before the first use of Gone(), which builds its result from this field.
  gone = {-9999, -9999};
  object().transform().SetLocalPosition(Gone());
  gs = Find("GameStatus");
  const CanvasElements ui(*this);
  // The resting places are read before LoadSettings runs, because ShowFlag sends one mark of each
  // pair to Gone() and its place in the layout could not be read afterwards.
  soundNoPos = ui.LocalPosition("SoundNo");
  soundYesPos = ui.LocalPosition("SoundYes");
  vibrateNoPos = ui.LocalPosition("VibrateNo");
  vibrateYesPos = ui.LocalPosition("VibrateYes");
  joystickNoPos = ui.LocalPosition("JoystickNo");
  joystickYesPos = ui.LocalPosition("JoystickYes");
  aimNoPos = ui.LocalPosition("AimNo");
  aimYesPos = ui.LocalPosition("AimYes");
  qualityNoPos = ui.LocalPosition("QualityNo");
  qualityYesPos = ui.LocalPosition("QualityYes");
  red = {1, 0, 0, 1};
  green = {0, 0.8f, 0.2f, 1};
  LoadSettings();
}

// Prefers the stored reference and falls back to a lookup by name, so it also works when the
// object did not exist yet at Start. Null means that the object or its GameStatus is missing.
GameStatus* ManageSettings::State() const {
  SceneObject* holder = gs ? gs.get() : Find("GameStatus");
  return holder != nullptr ? holder->Get<GameStatus>() : nullptr;
}

// Puts one mark of the pair at its resting place and the other at Gone(): with `on` true the yes
// mark goes to yesPos, with false the no mark goes to noPos. A null icon skips the colouring, as
// the quality row needs.
void ManageSettings::ShowFlag(const char* icon, const char* no, const char* yes, Vec3 noPos,
                              Vec3 yesPos, bool on) const {
  const CanvasElements ui(*this);
  if (icon != nullptr) ui.SetImageColor(icon, on ? green : red);
  ui.Show(no, on ? Gone() : noPos);
  ui.Show(yes, on ? yesPos : Gone());
}

void ManageSettings::LoadSettings() {
  GameStatus* state = State();
  if (state == nullptr || !state->isLoaded) {
    // Start and OpenSettings can both arrive here before the state is loaded; the check keeps one
    // retry pending instead of one per call.
    if (!IsScheduled("LoadSettings")) Schedule("LoadSettings", 0.2f);
    return;
  }
  if (!gs) gs = &state->object();
  ShowFlag("SoundIcon", "SoundNo", "SoundYes", soundNoPos, soundYesPos, state->soundBool);
  // The flag is applied as well as shown, so a toggle is heard at once and the stored choice takes
  // effect on loading.
  ApplySoundFlag(game(), state->soundBool);
  ShowFlag("VibrateIcon", "VibrateNo", "VibrateYes", vibrateNoPos, vibrateYesPos,
           state->vibrateBool);
  ShowFlag("JoystickIcon", "JoystickNo", "JoystickYes", joystickNoPos, joystickYesPos,
           state->joystickBool);
  ShowFlag("AimIcon", "AimNo", "AimYes", aimNoPos, aimYesPos, state->aimBool);
  ShowFlag(nullptr, "QualityNo", "QualityYes", qualityNoPos, qualityYesPos, state->qualityBool);
  const CanvasElements ui(*this);
  if (state->qualityBool) {
    ui.SetText("QualityTitle", "Maximum Quality");
    ui.SetText("QualityText", "Max frame rate, high power usage");
  } else {
    ui.SetText("QualityTitle", "Standard Quality");
    ui.SetText("QualityText", "Half frame rate, medium power usage");
  }
}

// The member pointer says which flag to flip, so all five toggles share the loaded check, the
// redraw and the save.
void ManageSettings::Toggle(bool GameStatus::*flag) {
  GameStatus* state = State();
  // Before the state is loaded its flags are not the player's yet: a press then does nothing.
  if (state == nullptr || !state->isLoaded) return;
  state->*flag = !(state->*flag);
  LoadSettings();
  state->SaveGame();
}

void ManageSettings::ToggleSound() {
  Toggle(&GameStatus::soundBool);
}
void ManageSettings::ToggleVibrate() {
  Toggle(&GameStatus::vibrateBool);
}
void ManageSettings::ToggleJoystick() {
  Toggle(&GameStatus::joystickBool);
}
void ManageSettings::ToggleAim() {
  Toggle(&GameStatus::aimBool);
}

void ManageSettings::ToggleQuality() {
  GameStatus* state = State();
  // The frame-rate monitor clears the preference when too few recent evaluations ran at the
  // top level. Those made while the preference was off can never be at the top level, so a
  // player who switches it back on starts from an empty history; otherwise the preference
  // would be cleared again within seconds of the next level.
  if (state != nullptr && state->isLoaded && !state->qualityBool) {
    // Tests the old value, so it must come before Toggle flips it: false here means that this
    // press switches quality on. It also puts the cleared history in place before Toggle saves.
    state->qualityLevelHistory.clear();
  }
  Toggle(&GameStatus::qualityBool);
}

void ManageSettings::OpenSettings() {
  // Redraws before the panel comes into view, since the flags may have changed while it was
  // closed.
  LoadSettings();
  object().transform().SetLocalPosition({0, 0, 0});
  if (auto* pages = object().Get<SettingsPages>()) pages->Opened();
}

void ManageSettings::CloseSettings() {
  object().transform().SetLocalPosition(Gone());
  if (auto* pages = object().Get<SettingsPages>()) pages->Closed();
}

bool ManageSettings::IsOpen() const {
  // The exact comparison works because closing stores this very x value. Changing `gone` while the
  // panel is closed would make it count as open.
  return object().transform().localPosition().x != gone.x;
}

namespace {

void RegisterManageSettings(rk::TypeBuilder<ManageSettings>& t) {
  using M = ManageSettings;
  t.Field("gs", &M::gs);
  t.Field("red", &M::red);
  t.Field("green", &M::green);
  t.Field("soundNoPos", &M::soundNoPos);
  t.Field("soundYesPos", &M::soundYesPos);
  t.Field("vibrateNoPos", &M::vibrateNoPos);
  t.Field("vibrateYesPos", &M::vibrateYesPos);
  t.Field("joystickNoPos", &M::joystickNoPos);
  t.Field("joystickYesPos", &M::joystickYesPos);
  t.Field("aimNoPos", &M::aimNoPos);
  t.Field("aimYesPos", &M::aimYesPos);
  t.Field("qualityNoPos", &M::qualityNoPos);
  t.Field("qualityYesPos", &M::qualityYesPos);
  t.Field("gone", &M::gone);
  t.Operation("OpenSettings", &M::OpenSettings);
  t.Operation("CloseSettings", &M::CloseSettings);
  t.Operation("ToggleSound", &M::ToggleSound);
  t.Operation("ToggleVibrate", &M::ToggleVibrate);
  t.Operation("ToggleJoystick", &M::ToggleJoystick);
  t.Operation("ToggleAim", &M::ToggleAim);
  t.Operation("ToggleQuality", &M::ToggleQuality);
  // LoadSettings also schedules itself under this string, so both have to be renamed together.
  t.Operation("LoadSettings", &M::LoadSettings);
}

}  // namespace

RK_REGISTER_COMPONENT(ManageSettings, RegisterManageSettings);

}  // namespace rk::game
